#pragma once
// Small helpers shared by the GM reports: the preferences they keep, and the texts of their
// failure lines.

#include <string>
#include <string_view>

#include "platform/net/HttpClient.h"

namespace ZorbitGM::GmPost {

// "<what>\nresponseCode: <status>\nerror: <error>\ntext: <body>", with the secret key masked.
std::string FailureText(std::string_view what, const platform::HttpResult& result);

// Writes a text preference and commits the store, so that what waits for the server survives a kill.
void StoreText(std::string_view key, std::string_view value);
void StoreInt(std::string_view key, int32_t value);
void Delete(std::string_view key);

// Seconds of a stopwatch reading, rounded to the nearest whole second (halves to even).
int32_t RoundedSeconds(int64_t milliseconds);

}  // namespace ZorbitGM::GmPost
