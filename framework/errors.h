#pragma once
// The module's own failure: a rule refused an action; the message is shown to the user as it is.
#include <stdexcept>
#include <string>

namespace ordax::framework {

class AppError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace ordax::framework
