#include "tests/support/Text.h"
