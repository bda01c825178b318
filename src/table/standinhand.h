#pragma once
// A plain hand window for the table panel until the hand panels of both layouts are in: the
// seat's name strip and the cards as text, face up or as a count of backs.
#include <wx/panel.h>

#include "model/card.h"
#include "model/chair.h"
#include "table/titlepanel.h"

class History;
class TableController;
class User;

class StandInHand : public wxPanel, public TitleSource
{
public:
    StandInHand(wxWindow* parent, long style);

    void SetChair(const Chair& c) { chair = c; }
    Chair GetChair() const { return chair; }
    void SetUser(User* u);
    User* GetUser() const { return user; }
    wxString GetName() const { return name; }
    void SetHistory(History* history);
    void ClearHand();
    void RedrawCards();
    void UpdateCards(const Card* cards);
    void ShowCards();
    void HideCards();
    bool RemoveCard(const Card& card);
    void CheckAfterMove();
    void UpdateGUI();
    bool AreFacesShown() const { return facesShown; }

    TitleInfo GetTitleInfo() const override;

    TableController* controller = nullptr;

private:
    void OnPaint(wxPaintEvent& event);

    User* user = nullptr;
    wxString name;
    Chair chair;
    bool vulnerable = false;
    bool facesShown = true;
    History* board = nullptr;
    Card cards[13];
    CCTitlePanel* title = nullptr;
};
