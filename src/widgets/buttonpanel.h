// The program's own button: a rounded face whose colour follows the state, a centred wrapping label,
// hover and press feedback, optional toggle and checked states. A click sends wxEVT_BUTTON.
#pragma once
#include <memory>

#include <wx/panel.h>

namespace kestro::widgets {

class MarkupSurface;

// What decides a button's colours.
// The bits of a button's state.
constexpr int kButtonPressed = 0x01;
constexpr int kButtonPointerOver = 0x10;

struct ButtonLookState {
    int state = 0; // kButtonPressed, kButtonPointerOver
    bool enabled = true;
    bool toggled = false;
    bool checked = false;
    bool highlighted = false;
    wxColour background = *wxWHITE;
    wxColour checkedColour;
    wxColour toggledColour;
    wxColour highlightColour;
};

struct ButtonLook {
    wxColour state;  // the state colour
    wxColour face;   // the face brush
    wxColour border; // the border pen
};

ButtonLook ComputeButtonLook(const ButtonLookState& s);

} // namespace kestro::widgets

class ButtonPanel : public wxPanel
{
public:
    ButtonPanel() = default;
    ButtonPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return m_label; }
    bool Enable(bool enable = true) override;

    // Highlighted: the face is drawn in the highlight colour while idle.
    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return m_highlighted; }
    void SetHighlightColour(const wxColour& colour);
    const wxColour& GetHighlightColour() const { return m_highlightColour; }

    // The colours the next paint uses.
    kestro::widgets::ButtonLook GetLook() const;

    // The room the label takes drawn on a face of this size (wrapped to the face's width).
    wxSize LabelExtent(const wxSize& face) const;
    // The label's room inside a face of this size.
    static wxSize LabelRoom(const wxSize& face, bool checked);
    // The smallest size, at least `least`, whose face shows the whole label: wider first (up to the
    // label on one line), then taller.
    wxSize SizeForLabel(const wxSize& least) const;
    int GetState() const { return m_state; }

    int m_state = 0;
    bool m_toggle = false;
    bool m_passive = false;
    bool m_toggled = false;
    bool m_checked = false;
    wxColour m_checkedColour = wxColour(255, 128, 0).ChangeLightness(130);
    wxColour m_toggledColour = wxColour(0, 255, 255).ChangeLightness(80);

protected:
    wxBorder GetDefaultBorder() const override { return wxBORDER_NONE; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void Click();
    wxSize LabelExtentOn(kestro::widgets::MarkupSurface& surface, const wxSize& face) const;

    wxString m_label;
    int m_width = -1;
    int m_height = -1;
    bool m_highlighted = false;
    wxColour m_highlightColour = wxColour(0, 255, 0).ChangeLightness(150);
    // The last fit SizeForLabel made and what it was made for: panels fit their buttons again
    // whenever their fonts or texts may have changed, mostly to the same answer.
    struct Fit {
        wxString label;
        wxString font; // the font's description, underline and strike-through
        bool checked = false;
        wxSize least;
        wxSize size;
    };
    mutable std::unique_ptr<Fit> m_lastFit;

    wxDECLARE_DYNAMIC_CLASS(ButtonPanel);
    wxDECLARE_EVENT_TABLE();
};
