// Creates the front end a run uses (see platform/FrontEndChoice.h): the Qt front end, which
// starts the Qt application object, or the batch front end configured from the environment.
#pragma once

#include "platform/UiPort.h"

#include <memory>

std::unique_ptr<TUiPort> CreateFrontEnd();
