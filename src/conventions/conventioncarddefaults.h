#pragma once
// The store of the convention cards the client knows: the templates and the user's own cards by id
// and by name, other users' cards by id only, and the id of the user's default card. The server's
// two convention-card messages fill it; the card windows read it and observe it.

#include <functional>
#include <map>
#include <vector>

#include <wx/string.h>

#include "conventions/conventioncard.h"

class ConventionCardDefaults
{
public:
    class Observer
    {
    public:
        virtual ~Observer() = default;
        // The set of cards changed: a list arrived or a card was removed.
        virtual void OnCardsChanged(ConventionCardDefaults& store) = 0;
        // One card's contents arrived or changed.
        virtual void OnCardChanged(const ConventionCard& card) = 0;
    };

    // The most template and own cards a user may have; a copy beyond it is refused (id -1).
    static constexpr int MaxCards = 20;

    ConventionCardDefaults() = default;
    ConventionCardDefaults(const ConventionCardDefaults&) = delete;
    ConventionCardDefaults& operator=(const ConventionCardDefaults&) = delete;

    // Where the store reads the current user's login name (the own user record of the application)
    // and the text of STR_COPY_OF in the chosen language. Without them: an empty name and "Copy of".
    void SetLoginNameSource(std::function<wxString()> source) { loginName_ = std::move(source); }
    void SetCopyOfTextSource(std::function<wxString()> source) { copyOfText_ = std::move(source); }
    wxString GetLoginName() const;

    void Clear();
    ConventionCard GetCard(int id) const;
    ConventionCard GetDefaultCard() const { return GetCard(defaultId_); }
    ConventionCard GetCardByName(const wxString& name) const;
    void UpdateCard(const ConventionCard& card, bool makeDefault);
    void SetCard(const ConventionCard& card, bool makeDefault);
    void RemoveCard(const ConventionCard& card);
    void NotifyReloaded();

    void AddObserver(Observer* observer);
    void RemoveObserver(Observer* observer);

    ConventionCard MakeCopy(const ConventionCard& card) const;
    wxString MakeCopyName(const ConventionCard& card) const;
    ConventionCard MakeOwnCopy(const ConventionCard& card) const;
    bool IsNameAvailable(const ConventionCard& card) const;

    // The default card id is written directly by the own list message and by the select command;
    // the observers are not told.
    int GetDefaultId() const { return defaultId_; }
    void SetDefaultId(int id) { defaultId_ = id; }

    const std::map<int, ConventionCard>& GetCardsById() const { return cardsById_; }
    const std::map<wxString, int>& GetIdsByName() const { return idsByName_; }

private:
    bool IsListedByName(const ConventionCard& card) const;

    int defaultId_ = -1;
    std::map<int, ConventionCard> cardsById_;
    std::map<wxString, int> idsByName_;
    std::vector<Observer*> observers_;
    std::function<wxString()> loginName_;
    std::function<wxString()> copyOfText_;
};

// The program's one store while the application object exists (null otherwise); the card windows
// use it. Returns the store installed before.
ConventionCardDefaults* SetConventionCardStore(ConventionCardDefaults* store);
ConventionCardDefaults* GetConventionCardStore();
