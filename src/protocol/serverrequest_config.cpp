// Incoming configuration and user messages: the handlers read their fields in wire order; those not written yet read nothing.
#include "protocol/serverrequest.h"

void ServerRequest::Chat() {}
void ServerRequest::Config() {}
void ServerRequest::Contacts() {}
void ServerRequest::Debug() {}
void ServerRequest::Error() {}
void ServerRequest::IdentityGet() {}
void ServerRequest::LevelUpdate() {}
void ServerRequest::OpenUrl() {}
void ServerRequest::SearchUser() {}
void ServerRequest::ServerVersion() {}
void ServerRequest::UserName() {}
void ServerRequest::UserParameters() {}
