// Incoming quick-match, convention-card, vote and opinion messages: the handlers read their fields in wire order; those not written yet read nothing.
#include "protocol/serverrequest.h"

void ServerRequest::CarouselAvailable() {}
void ServerRequest::CarouselPlayState() {}
void ServerRequest::CarouselRegistrationState() {}
void ServerRequest::CarouselTablePlayers() {}
void ServerRequest::CarouselUserSettings() {}
void ServerRequest::ConventionCard() {}
void ServerRequest::ConventionCardList() {}
void ServerRequest::UserLeaveOpinion() {}
void ServerRequest::Vote() {}
void ServerRequest::VoteCancel() {}
void ServerRequest::VoteVerdict() {}
