#pragma once
// The C++ type behind each kind of the player key list (PlayerKeyList.h), for the code that the
// list generates: PLAYER_STAT_KIND(Kind, Op, ...) expands to Op_VALUE, Op_DATE or Op_LIST with
// the kind's type first, then the remaining arguments.

#include <chrono>
#include <cstdint>
#include <string>

#define PLAYER_STAT_KIND(Kind, Op, ...) PLAYER_STAT_KIND_##Kind(Op, __VA_ARGS__)
#define PLAYER_STAT_KIND_Int(Op, ...) Op##_VALUE(int32_t, __VA_ARGS__)
#define PLAYER_STAT_KIND_Float(Op, ...) Op##_VALUE(float, __VA_ARGS__)
#define PLAYER_STAT_KIND_Bool(Op, ...) Op##_VALUE(bool, __VA_ARGS__)
#define PLAYER_STAT_KIND_Text(Op, ...) Op##_VALUE(std::string, __VA_ARGS__)
#define PLAYER_STAT_KIND_Date(Op, ...) Op##_DATE(std::chrono::system_clock::time_point, __VA_ARGS__)
#define PLAYER_STAT_KIND_TextList(Op, ...) Op##_LIST(std::string, __VA_ARGS__)
#define PLAYER_STAT_KIND_IntList(Op, ...) Op##_LIST(int32_t, __VA_ARGS__)
#define PLAYER_STAT_KIND_AwardList(Op, ...) Op##_LIST(::CpiTemplate::Game::Scripts::Behaviours::AwardObject::AwardObjectType::TypeObject, __VA_ARGS__)
