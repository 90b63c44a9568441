#pragma once

#include <functional>

// Ends the program: leaves the event loop once the current handler returns,
// so the handler that decided it can still finish what it was doing.
// Tests replace the action to see that the program would end.
void TerminerApplication();
void setTerminationAction(std::function<void()> action);
