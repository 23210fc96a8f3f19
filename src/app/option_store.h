#pragma once
// Where the five options are kept per user (the registry key on Windows, the
// settings file on Linux).

#include <string>

namespace korvane {

class OptionStore {
 public:
  virtual ~OptionStore() = default;
  // Whether the user's option key (or file) exists yet.
  virtual bool KeyExists() const = 0;
  // The stored text of a value; the empty text when it is missing. Throws
  // when the stored value is not a text.
  virtual std::string ReadText(const std::string& name) const = 0;
  // Stores a text value at once, creating the key when needed; throws when
  // it cannot be written.
  virtual void WriteText(const std::string& name, const std::string& value) = 0;
};

}  // namespace korvane
