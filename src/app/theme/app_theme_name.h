#pragma once

#include "features/settings/domain/appearance.h"
