#pragma once
// The identity windows of the users whose identity the member opened, one per user name (case
// ignored), and the convention-card actions those windows offer.
#include <functional>
#include <map>

#include <wx/string.h>

#include "conventions/conventioncarddefaults.h"

class IdentityFrame;
class wxWindowDestroyEvent;
struct IdentityData;

class IdentityController : public ConventionCardDefaults::Observer
{
public:
    explicit IdentityController(ConventionCardDefaults* store = nullptr);
    ~IdentityController() override;
    IdentityController(const IdentityController&) = delete;
    IdentityController& operator=(const IdentityController&) = delete;

    // Opens (or raises) the user's identity window, asking for its data when it was hidden.
    IdentityFrame* ShowIdentity(const wxString& userName);
    // A server answer: fills the user's window when the member has one open or waiting for it;
    // an answer for a user without a window is dropped with a log line.
    void SetIdentityData(const IdentityData& data);
    // Destroys the hidden windows that have no request pending.
    void ClearCache();
    // Closes every identity window, the member's own one included.
    void CloseAll();
    void UnfloatFrames();
    void RefloatFrames();

    void SaveCard(const ConventionCard& card, bool makeDefault);
    void CopyOrMakeDefault(IdentityFrame* frame, const ConventionCard& card);
    void EditCard(IdentityFrame* frame, const ConventionCard& card);
    void ChooseCard(IdentityFrame* frame, const ConventionCard& card);

    void OnCardsChanged(ConventionCardDefaults&) override {}
    void OnCardChanged(const ConventionCard&) override {}

    // The window of the user (case ignored), or null.
    IdentityFrame* FindFrame(const wxString& userName) const;
    IdentityFrame* GetOwnFrame() const { return ownFrame; }
    size_t GetFrameCount() const { return registry.size(); }
    // Called when a window is added to the registry.
    void SetOnFrameAdded(std::function<void()> added) { onFrameAdded = std::move(added); }

private:
    void OnDestroyIdentityFrame(wxWindowDestroyEvent& event);
    void Forget(IdentityFrame* frame);

    std::map<wxString, IdentityFrame*> registry;
    std::function<void()> onFrameAdded;
    IdentityFrame* ownFrame = nullptr;
    ConventionCardDefaults* store = nullptr;
};
