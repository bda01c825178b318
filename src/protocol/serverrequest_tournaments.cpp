// Incoming tournament, team and result messages: the handlers read their fields in wire order; those not written yet read nothing.
#include "protocol/serverrequest.h"

void ServerRequest::BoardErase() {}
void ServerRequest::BoardResult() {}
void ServerRequest::CompetitionEvaluation() {}
void ServerRequest::CompetitionResult() {}
void ServerRequest::HistoryByPlayername() {}
void ServerRequest::HistoryErase() {}
void ServerRequest::HistoryResult() {}
void ServerRequest::MatchCarryoverSet() {}
void ServerRequest::TeamNames() {}
void ServerRequest::TournamentInfo() {}
void ServerRequest::TournamentParameters() {}
void ServerRequest::TournamentParticipantList() {}
void ServerRequest::TournamentParticipate() {}
void ServerRequest::TournamentPartnershipRequest() {}
void ServerRequest::TournamentPartnershipResponse() {}
void ServerRequest::TournamentRegistrationState() {}
void ServerRequest::TournamentStatus() {}
