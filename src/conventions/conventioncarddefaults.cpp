/*
 * Keeps the known cards in two maps: the cards themselves by id, and names that lead only to ids,
 * so a name that is found is looked up once more by its id. Arriving cards go through UpdateCard,
 * which keeps the two maps in step. SetCard also tells the observers; after a batch of plain
 * UpdateCard calls they learn of it only through NotifyReloaded. The naming and copying methods
 * change nothing in the store and measure names and the card limit against the name map alone.
 */
#include "conventions/conventioncarddefaults.h"

#include <algorithm>

namespace {
ConventionCardDefaults* g_store = nullptr;
}

ConventionCardDefaults* SetConventionCardStore(ConventionCardDefaults* store)
{
    ConventionCardDefaults* old = g_store;
    g_store = store;
    return old;
}

ConventionCardDefaults* GetConventionCardStore()
{
    return g_store;
}

wxString ConventionCardDefaults::GetLoginName() const
{
    return loginName_ ? loginName_() : wxString();
}

void ConventionCardDefaults::Clear()
{
    defaultId_ = -1;
    cardsById_.clear();
    idsByName_.clear();
}

ConventionCard ConventionCardDefaults::GetCard(int id) const
{
    auto it = cardsById_.find(id);
    // An unknown id gives a blank card with id 0, so callers can tell a miss by the id. The
    // initial default id -1 misses too, as UpdateCard takes positive ids only.
    return it == cardsById_.end() ? ConventionCard() : it->second;
}

ConventionCard ConventionCardDefaults::GetCardByName(const wxString& name) const
{
    auto it = idsByName_.find(name);
    return it == idsByName_.end() ? ConventionCard() : GetCard(it->second);
}

bool ConventionCardDefaults::IsListedByName(const ConventionCard& card) const
{
    return card.isTemplate || card.owner == GetLoginName();
}

void ConventionCardDefaults::UpdateCard(const ConventionCard& card, bool makeDefault)
{
    if (card.id <= 0 || card.name.empty())
        return;
    cardsById_[card.id] = card;
    if (IsListedByName(card)) {
        // A renamed card loses its old name, so that old names are neither listed nor counted
        // toward the card limit.
        for (auto it = idsByName_.begin(); it != idsByName_.end();) {
            if (it->second == card.id && it->first != card.name)
                it = idsByName_.erase(it);
            else
                ++it;
        }
        idsByName_[card.name] = card.id;
    }
    if (makeDefault)
        defaultId_ = card.id;
}

void ConventionCardDefaults::SetCard(const ConventionCard& card, bool makeDefault)
{
    if (card.id <= 0 || card.name.empty())
        return;
    UpdateCard(card, makeDefault);
    // A copy is walked, because an observer that registers or leaves during the call would
    // invalidate iterators into observers_.
    const std::vector<Observer*> observers = observers_;
    for (Observer* o : observers)
        o->OnCardChanged(card);
}

void ConventionCardDefaults::RemoveCard(const ConventionCard& card)
{
    cardsById_.erase(card.id);
    if (IsListedByName(card))
        idsByName_.erase(card.name);
    NotifyReloaded();
}

void ConventionCardDefaults::NotifyReloaded()
{
    const std::vector<Observer*> observers = observers_;
    for (Observer* o : observers)
        o->OnCardsChanged(*this);
}

void ConventionCardDefaults::AddObserver(Observer* observer)
{
    observers_.push_back(observer);
}

void ConventionCardDefaults::RemoveObserver(Observer* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

wxString ConventionCardDefaults::MakeCopyName(const ConventionCard& card) const
{
    const wxString copyOf = copyOfText_ ? copyOfText_() : wxString("Copy of");
    const wxString base = wxString::Format("%s %s", copyOf, card.name);
    wxString candidate = base;
    for (int n = 1;; ++n) {
        // The first free one of "Copy of X", "Copy of X (1)", "Copy of X (2)" and so on wins; a
        // name held by the card itself counts as free.
        auto it = idsByName_.find(candidate);
        if (it == idsByName_.end() || it->second == card.id)
            return candidate;
        candidate = wxString::Format("%s (%d)", base, n);
    }
}

ConventionCard ConventionCardDefaults::MakeCopy(const ConventionCard& card) const
{
    ConventionCard copy;
    copy.owner = GetLoginName();
    copy.name = MakeCopyName(card);
    copy.isTemplate = false;
    // Names are counted, not ids, so other users' cards take no room: with 19 names the copy gets
    // id 0, with 20 it gets -1.
    copy.id = idsByName_.size() >= static_cast<size_t>(MaxCards) ? -1 : 0;
    copy.serverKey = 0;
    copy.json = card.json;
    return copy;
}

ConventionCard ConventionCardDefaults::MakeOwnCopy(const ConventionCard& card) const
{
    // Another user's card is copied too, so that it is never sent back under its own id.
    if (card.isTemplate || card.owner != GetLoginName())
        return MakeCopy(card);
    return card;
}

bool ConventionCardDefaults::IsNameAvailable(const ConventionCard& card) const
{
    auto it = idsByName_.find(card.name);
    // A new copy has id 0, which no stored card has, so any listed name blocks it; a stored card
    // may keep its own name.
    return it == idsByName_.end() || it->second == card.id;
}
