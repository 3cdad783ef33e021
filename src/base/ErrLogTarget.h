// Where unhandled error infos write themselves: the debug log installs itself here when it
// starts. Without a target they write nothing.
#pragma once

#include <memory>
#include <string>

namespace cmn {

class IErrLogTarget {
 public:
  virtual ~IErrLogTarget() = default;
  // One record without a level.
  virtual void LogRecord(const std::wstring& text) = 0;
  // What goes between the lines of a multi-line record.
  virtual std::wstring LineEnd() const = 0;
};

// Both are safe to call from any thread; pass null to remove the target.
void SetErrLogTarget(std::shared_ptr<IErrLogTarget> target);
std::shared_ptr<IErrLogTarget> GetErrLogTarget();

}  // namespace cmn
