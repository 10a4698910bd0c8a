// Each body is empty on purpose: see pending_calls.h.
#include "app/pending_calls.h"

namespace vantor::pending {

} // namespace vantor::pending
