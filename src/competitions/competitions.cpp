/*
 * Sets up the competition and carousel windows and ties some of them to their models. The frames
 * pass their style through TopLevelStyleForGtk and register with HideOnClose once the window
 * exists. The tournament window asks the server for its participants, and the end-of-round panel
 * observes one carousel at a time.
 */
#include "competitions/resultframes.h"
#include "competitions/tournamentinfoframe.h"

#include "model/tournament.h"
#include "protocol/servercommand.h"
#include "widgets/hideonclose.h"
#include "widgets/toplevelstyle.h"

using kestro::widgets::HideOnClose;

VugraphOperatorFrame::VugraphOperatorFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style))
{
    HideOnClose(this);
}

TournamentDirectorFrame::TournamentDirectorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style))
{
    HideOnClose(this);
}

TournamentInfoFrame::TournamentInfoFrame(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, caption, pos, size, kestro::widgets::TopLevelStyleForGtk(style))
{
    HideOnClose(this);
}

void TournamentInfoFrame::UpdateAll()
{
    UpdateInterface();
    RequestParticipants();
}

// Does nothing without a server connection object or a tournament, so UpdateAll may be called
// before either is set.
void TournamentInfoFrame::RequestParticipants()
{
    if (g_serverCommand && tournament)
        g_serverCommand->TournamentParticipantsGet(tournament->id);
}

CarouselSetupDialog::CarouselSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, kestro::widgets::TopLevelStyleForGtk(style))
{
}

// Stores the choices without touching any control; the unnamed flag is ignored.
void CarouselSetupDialog::SetCarousel(Carousel* model, bool, int scoring, const wxString& partner, bool keep)
{
    carousel = model;
    scoringMethod = scoring;
    partnerName = partner;
    keepTable = keep;
}

CarouselStatusPanel::CarouselStatusPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxPanel(parent, id, pos, size, style)
{
}

CarouselEndRoundPanel::CarouselEndRoundPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
}

CarouselEndRoundPanel::~CarouselEndRoundPanel()
{
    // The carousel holds a pointer to this panel, so the panel must be taken off its observers
    // before it goes away.
    if (carousel)
        carousel->RemoveObserver(this);
}

void CarouselEndRoundPanel::SetCarousel(Carousel* model)
{
    // Leaving the old carousel first keeps a single registration even when the same model is set
    // again; null just detaches the panel.
    if (carousel)
        carousel->RemoveObserver(this);
    carousel = model;
    if (carousel)
        carousel->AddObserver(this);
}
