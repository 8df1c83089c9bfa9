// The text that the error box shows for an error message.
#pragma once

#include <string>

// The message with a full stop appended when its last character's code is above that of the full
// stop ("... value" gets one, "...!" and "...." do not). Messages are UTF-8.
std::string ErrorBoxText(const std::string& message);
