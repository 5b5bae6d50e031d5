// Nothing but the header, for check_standard.cmake: every error a compiler
// reports for this file comes from roman.hpp itself.
#include "roman.hpp"
