// The text size switched while the program runs, through the options dialog as a member does: the
// lobby's page and the table show their texts whole in the new fonts, from every size to every
// other, in English and in Dutch.
#include "appfixture.h"

#include "lobby/lobbypanel.h"
#include "options/optionsdialog.h"
#include "protocol/serverrequest.h"
#include "settings/stringtable.h"
#include "table/tablepanel.h"

#include <wx/hyperlink.h>
#include <wx/radiobut.h>

namespace {

using kestro::test::ExpectNothingClipped;
using kestro::test::Pump;

struct Switch {
    int from;
    int to;
    int language;
};

std::string Name(const ::testing::TestParamInfo<Switch>& info)
{
    return "From" + std::to_string(info.param.from) + "To" + std::to_string(info.param.to) +
           (info.param.language == StringTable::LANGUAGE_DUTCH ? "Dutch" : "English");
}

class TextSizeSwitch : public apptest::AppTest, public ::testing::WithParamInterface<Switch>
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        config->SizeIndex = GetParam().from;
        config->Language = GetParam().language;
        config->PendingLanguage = config->Language;
        config->PendingCardLanguage = config->CardLanguage;
        delete SetStringTable(new StringTable(GetParam().language, GetParam().language));
        texts = g_stringTable;
    }
    std::string Where(const char* what) const
    {
        return wxString::Format("%s after size index %d -> %d in %s", what, GetParam().from, GetParam().to,
                                GetParam().language == StringTable::LANGUAGE_DUTCH ? "Dutch" : "English")
            .utf8_str()
            .data();
    }
    // The member picks the text size in the options dialog and presses OK.
    void ChooseTextSize(int index)
    {
        kestro::test::ModalAnswerer answers;
        answers.Then([index](wxDialog* d) {
            auto* options = static_cast<OptionsDialog*>(d);
            wxRadioButton* sizes[] = {options->m_sizeHidden, options->m_sizeSmall, options->m_sizeRegular};
            sizes[index]->SetValue(true);
            ASSERT_TRUE(kestro::test::PressButton(d, OptionsDialog::ID_OK));
        });
        frame->ClientFrame::ShowOptionsDialog();
        EXPECT_TRUE(answers.WaitDone());
    }
};

TEST_P(TextSizeSwitch, TheLobbyAndTheTableShowTheirTextsWholeInTheNewFonts)
{
    MakeFrame();
    frame->GetServerRequest()->GetCarousel().SetAvailability(2, true);
    // The table was seen once in the first size, then the member went back to the lobby.
    frame->ShowTableView(true);
    ASSERT_TRUE(frame->GetTablePanel());
    Pump(200);
    frame->ShowTableView(false);
    Pump(200);

    ChooseTextSize(GetParam().to);
    ASSERT_EQ(config->SizeIndex, GetParam().to);
    // The main window makes room for the page once the page has measured itself in the new fonts.
    LobbyPanel* lobby = frame->GetLobbyPanel();
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return lobby->GetClientSize().y >= lobby->GetNeededHeight(); }))
        << Where("the lobby's page") << ": " << lobby->GetClientSize().y << " px high, it needs "
        << lobby->GetNeededHeight();

    // The link below the quick-match text shows its whole text in the new font.
    wxHyperlinkCtrl* link = lobby->GetCarouselPanel()->m_link;
    ASSERT_TRUE(link->IsShownOnScreen());
    EXPECT_GE(link->GetSize().x, link->GetTextExtent(link->GetLabel()).x) << Where("the quick-match link");
    EXPECT_GE(link->GetSize().x, link->GetBestSize().x) << Where("the quick-match link");
    ExpectNothingClipped(frame, Where("the lobby"));

    // And the table in the new size.
    frame->ShowTableView(true);
    Pump(200);
    ExpectNothingClipped(frame, Where("the table"));
}

// Every size the program offers to every other, both ways.
const Switch kSwitches[] = {
    {0, 1, StringTable::LANGUAGE_ENGLISH}, {0, 2, StringTable::LANGUAGE_ENGLISH}, {1, 0, StringTable::LANGUAGE_ENGLISH},
    {1, 2, StringTable::LANGUAGE_ENGLISH}, {2, 0, StringTable::LANGUAGE_ENGLISH}, {2, 1, StringTable::LANGUAGE_ENGLISH},
    {0, 1, StringTable::LANGUAGE_DUTCH},   {0, 2, StringTable::LANGUAGE_DUTCH},   {1, 0, StringTable::LANGUAGE_DUTCH},
    {1, 2, StringTable::LANGUAGE_DUTCH},   {2, 0, StringTable::LANGUAGE_DUTCH},   {2, 1, StringTable::LANGUAGE_DUTCH},
};
INSTANTIATE_TEST_SUITE_P(EverySizeToEveryOther, TextSizeSwitch, ::testing::ValuesIn(kSwitches), Name);

} // namespace
