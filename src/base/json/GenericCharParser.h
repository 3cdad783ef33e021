// A push parser fed one character at a time, whatever it recognises.
#pragma once

namespace Parse {

class IGenericCharParser {
 public:
  virtual ~IGenericCharParser() = default;

  // Back to the first state, ready for a new text.
  virtual void Reset() = 0;
  // Feeds one character; false once an error has been reported. Character 0 ends the input.
  virtual bool Parse(unsigned int ch) = 0;
  // Feeds the end of input; false once an error has been reported.
  virtual bool ParseEndStream() = 0;
  virtual bool IsError() const = 0;
  // A complete text has been read.
  virtual bool IsFinalState() const = 0;
};

}  // namespace Parse
