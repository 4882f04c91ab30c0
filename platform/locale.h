// The user's locale as far as the program shows numbers.
#pragma once

namespace platform {

// The decimal separator of the user's locale (from LC_ALL / LC_NUMERIC / LANG), '.' when unknown.
// The process locale is left as it is.
char localeDecimalSeparator();

}  // namespace platform
