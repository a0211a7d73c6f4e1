#pragma once
// URL-encoded forms ("application/x-www-form-urlencoded") with their fields in the order given.
// The server reads fields by position as well as by name, so a form is an ordered list of pairs,
// never a map.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using FormField = std::pair<std::string, std::string>;

class FormFields {
 public:
  FormFields() = default;
  FormFields(std::initializer_list<FormField> fields) : fields_(fields) {}

  // Appends a field; fields keep the order in which they were added, duplicates included.
  FormFields& Add(std::string name, std::string value);

  // The first value under `name`, if any.
  std::optional<std::string> Find(std::string_view name) const;

  const std::vector<FormField>& Fields() const { return fields_; }
  size_t Size() const { return fields_.size(); }
  bool Empty() const { return fields_.empty(); }
  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }
  friend bool operator==(const FormFields&, const FormFields&) = default;

  // name=value pairs joined by '&', names and values percent-encoded.
  std::string Encode() const;
  // The inverse of Encode; '+' reads as a space. Nothing when an escape is malformed.
  static std::optional<FormFields> Decode(std::string_view body);

 private:
  std::vector<FormField> fields_;
};

// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~ (a space becomes
// "%20"); bytes are encoded one by one, so UTF-8 text passes through intact.
std::string PercentEncode(std::string_view text);
// Decodes %XX escapes, and '+' as a space when `plusIsSpace`. Nothing when an escape is malformed.
std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace);

}  // namespace platform
