#include "competitions/resultframes.h"
#include "competitions/tournamentinfoframe.h"

#include "widgets/hideonclose.h"

using kestro::widgets::HideOnClose;

CarouselSetupDialog::CarouselSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, style)
{
}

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
    if (carousel)
        carousel->RemoveObserver(this);
}

void CarouselEndRoundPanel::SetCarousel(Carousel* model)
{
    if (carousel)
        carousel->RemoveObserver(this);
    carousel = model;
    if (carousel)
        carousel->AddObserver(this);
}
