// Incoming table and activity messages: the handlers read their fields in wire order; those not written yet read nothing.
#include "protocol/serverrequest.h"

void ServerRequest::ActivityChangeEnd() {}
void ServerRequest::ActivityChangeStart() {}
void ServerRequest::ActivityList() {}
void ServerRequest::FollowPlayer() {}
void ServerRequest::TableParameterList() {}
void ServerRequest::TableParameters() {}
void ServerRequest::TableParametersUpdate() {}
void ServerRequest::UserTableParameters() {}
void ServerRequest::ViewTableUsers() {}
