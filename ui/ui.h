// Everything a window needs from the window layer.
#pragma once

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/sound.h"
#include "ui/timer.h"
#include "ui/types.h"
