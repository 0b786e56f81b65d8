#include "features/links/domain/record_form_flow.h"
