#pragma once
// The "Save info" dialog: a modal save-as dialog that remembers its last path.

#include <string>

namespace korvane {

class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  // The path the next dialog starts from; after a confirmed dialog, the
  // chosen full path.
  virtual std::string FileName() const = 0;
  virtual void SetFileName(const std::string& file_name) = 0;
  // Shows the dialog (title "Save info", default suffix "txt", overwrite
  // prompt). True when the user confirmed a path, false when cancelled.
  virtual bool Execute() = 0;
};

}  // namespace korvane
