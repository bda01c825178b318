#pragma once
// The two quick-match panels of the table view: the status strip and the end-of-round panel. The
// competitions windows make them; the table panel places and restyles them and the table
// controller shows or hides them.
#include "model/carousel.h"

class TableController;
class wxWindow;

class TableCarouselPanel : public Carousel::Observer
{
public:
    virtual wxWindow* GetWindow() = 0;
    // Keeps the quick-match state and registers as its observer.
    virtual void SetCarousel(Carousel* carousel) = 0;
    virtual void UpdateGUI() = 0;
    // Where the panel's choices go (the end-of-round panel); none: its buttons do nothing.
    virtual void SetDelegate(TableController*) {}
};

// Makes the quick-match panels of a table panel (their parent), hidden.
class CarouselPanelMaker
{
public:
    virtual ~CarouselPanelMaker();
    virtual TableCarouselPanel* CreateStatusPanel(wxWindow* tablePanel) = 0;
    // The buttons' choices go to the controller.
    virtual TableCarouselPanel* CreateEndRoundPanel(wxWindow* tablePanel, TableController* controller) = 0;
};

// Installs the maker (or none) and returns the previous one.
CarouselPanelMaker* SetCarouselPanelMaker(CarouselPanelMaker* maker);
CarouselPanelMaker* GetCarouselPanelMaker();
