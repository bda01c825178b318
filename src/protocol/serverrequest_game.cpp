// Incoming game messages: the handlers read their fields in wire order; those not written yet read nothing.
#include "protocol/serverrequest.h"

void ServerRequest::Abort() {}
void ServerRequest::Bid() {}
void ServerRequest::Claim() {}
void ServerRequest::ClaimResponse() {}
void ServerRequest::NewBoard() {}
void ServerRequest::PlayCard() {}
void ServerRequest::ResetScore() {}
void ServerRequest::ShowHand() {}
void ServerRequest::TableScore() {}
void ServerRequest::Timer() {}
void ServerRequest::Undo() {}
void ServerRequest::UndoMoves() {}
void ServerRequest::UpdateGame() {}
