// User movement: the handlers read their fields in wire order; those not written yet read nothing.
#include "protocol/serverrequest.h"

void ServerRequest::UserMovement() {}
