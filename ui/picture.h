// Picture handles (pic::NAME, generated from assets/pictures.list) and their type.
#pragma once
#include "ui/types.h"
