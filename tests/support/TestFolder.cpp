#include "support/TestFolder.h"
