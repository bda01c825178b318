/*
 * Gathers the built-in XPM pictures into arrays so that the card store picks one by index and
 * decodes it when needed. The order of the entries matters, since they are chosen by position
 * alone.
 */
#include "table/cardimagedata.h"

#include "resources/cards/back_emblem_0.xpm"
#include "resources/cards/back_emblem_1.xpm"
#include "resources/cards/back_emblem_2.xpm"
#include "resources/cards/face_atlas_0.xpm"
#include "resources/cards/face_atlas_1.xpm"
#include "resources/cards/face_atlas_2.xpm"
#include "resources/cards/index_en_0.xpm"
#include "resources/cards/index_en_1.xpm"
#include "resources/cards/index_en_2.xpm"
#include "resources/cards/index_nl_0.xpm"
#include "resources/cards/index_nl_1.xpm"
#include "resources/cards/index_nl_2.xpm"
#include "resources/cards/link_icon_18x7.xpm"
#include "resources/cards/link_icon_21x8.xpm"
#include "resources/cards/link_icon_36x14.xpm"
#include "resources/cards/link_icon_42x16.xpm"
#include "resources/cards/suit_strip_0.xpm"
#include "resources/cards/suit_strip_1.xpm"
#include "resources/cards/suit_strip_2.xpm"
#include "resources/cards/suit_strip_3.xpm"
#include "resources/cards/suit_strip_4.xpm"
#include "resources/cards/suit_strip_5.xpm"
#include "resources/cards/suit_strip_6.xpm"

namespace cardimagedata {

const Xpm kSymbolStrips[7] = {suit_strip_0_xpm, suit_strip_1_xpm, suit_strip_2_xpm, suit_strip_3_xpm,
                              suit_strip_4_xpm, suit_strip_5_xpm, suit_strip_6_xpm};
// Indexed by size index. A sheet is cut into 13 ranks by 6 rows, so at size 0, with 25 x 55 cells,
// it must cover at least 325 x 330 pixels.
const Xpm kFaceAtlases[3] = {face_atlas_0_xpm, face_atlas_1_xpm, face_atlas_2_xpm};
// The English and Dutch sheets are cut with the same cells and row order, so they must share one
// layout.
const Xpm kIndexEnglish[3] = {index_en_0_xpm, index_en_1_xpm, index_en_2_xpm};
const Xpm kIndexDutch[3] = {index_nl_0_xpm, index_nl_1_xpm, index_nl_2_xpm};
const Xpm kBackEmblems[3] = {back_emblem_0_xpm, back_emblem_1_xpm, back_emblem_2_xpm};
// The two normal icons come first, then their double-resolution counterparts in the same order.
const Xpm kLinkIcons[4] = {link_icon_18x7_xpm, link_icon_21x8_xpm, link_icon_36x14_xpm, link_icon_42x16_xpm};

} // namespace cardimagedata
