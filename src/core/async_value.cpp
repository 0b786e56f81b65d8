#include "core/async_value.h"
