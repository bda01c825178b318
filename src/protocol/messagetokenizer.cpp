/*
 * Turns the bytes up to the first character 6 into wide characters in one reused buffer, then cuts
 * fields from it by moving m_rest forward. Parse comes first: it fills the buffer and reads the
 * leading number as the code, so the field calls start at the second field. Character 2 ends a
 * field and is consumed; character 3 ends a list and stays until NextList steps over it. The
 * readers share m_rest and m_stalled, so their order must follow the wire order.
 */
#include "protocol/messagetokenizer.h"

#include "protocol/servertext.h"

#include <cstring>
#include <limits>

#include <wx/strconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

inline bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

inline bool IsBlank(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

} // namespace

// Succeeds only when the input is valid to its last byte; on failure written is untouched and out
// may hold a decoded beginning.
bool DecodeUtf8(const unsigned char* s, size_t n, wchar_t* out, size_t capacity, size_t& written)
{
    size_t i = 0;
    size_t o = 0;
    while (i < n) {
        // Runs of ASCII, sixteen bytes at a time.
#if defined(__SSE2__)
        static_assert(sizeof(wchar_t) == 4, "wide characters of 32 bits");
        while (i + 16 <= n && o + 16 <= capacity) {
            __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            // A set bit marks a byte of 0x80 or above; the block is then left to the scalar code
            // below, which copies up to that byte.
            if (_mm_movemask_epi8(block) != 0)
                break;
            const __m128i zero = _mm_setzero_si128();
            // Interleaving with zero widens 8 bits to 16, then 16 to 32, giving four vectors of
            // four characters in their original order.
            __m128i low = _mm_unpacklo_epi8(block, zero);
            __m128i high = _mm_unpackhi_epi8(block, zero);
            __m128i* target = reinterpret_cast<__m128i*>(out + o);
            _mm_storeu_si128(target, _mm_unpacklo_epi16(low, zero));
            _mm_storeu_si128(target + 1, _mm_unpackhi_epi16(low, zero));
            _mm_storeu_si128(target + 2, _mm_unpacklo_epi16(high, zero));
            _mm_storeu_si128(target + 3, _mm_unpackhi_epi16(high, zero));
            i += 16;
            o += 16;
        }
#endif
        while (i < n && o < capacity && s[i] < 0x80)
            out[o++] = static_cast<wchar_t>(s[i++]);
        if (i >= n)
            break;
        if (o >= capacity)
            return false;
        unsigned char c = s[i];
        uint32_t cp;
        if (c < 0x80) {
            cp = c;
            i += 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (i + 1 >= n || !IsContinuation(s[i + 1]))
                return false;
            // C3 A9 gives 3 << 6 | 0x29 = 0xE9. Lead bytes C0 and C1 never get here: they could
            // only encode ASCII in two bytes.
            cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (i + 2 >= n)
                return false;
            unsigned char c1 = s[i + 1];
            // The second byte's range rejects overlong forms (after E0) and the surrogates D800 to
            // DFFF (after ED).
            unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
            unsigned char hi = c == 0xED ? 0x9F : 0xBF;
            if (c1 < lo || c1 > hi || !IsContinuation(s[i + 2]))
                return false;
            cp = ((c & 0x0Fu) << 12) | ((c1 & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (i + 3 >= n)
                return false;
            unsigned char c1 = s[i + 1];
            // After F0 a lower second byte would be overlong; after F4 a higher one would pass
            // 10FFFF.
            unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
            unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
            if (c1 < lo || c1 > hi || !IsContinuation(s[i + 2]) || !IsContinuation(s[i + 3]))
                return false;
            cp = ((c & 0x07u) << 18) | ((c1 & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
            i += 4;
        } else {
            return false;
        }
        out[o++] = static_cast<wchar_t>(cp);
    }
    written = o;
    return true;
}

MessageTokenizer::MessageTokenizer() : m_text(new wchar_t[DECODE_BUFFER_CHARS + 1]) {}

MessageTokenizer::~MessageTokenizer()
{
    delete[] m_text;
}

size_t MessageTokenizer::Parse(const char* bytes, size_t count)
{
    m_code = -1;
    const void* found = count ? std::memchr(bytes, 6, count) : nullptr;
    if (!found || found == bytes) {
        m_status = STATUS_INCOMPLETE;
        return 0;
    }
    size_t index = static_cast<const char*>(found) - bytes;
    if (index > MAX_MESSAGE_BYTES) {
        m_status = STATUS_OUT_OF_BUFFER;
        return 0;
    }
    // The decoded text and its terminating zero must fit the decode buffer.
    size_t written = 0;
    if (!DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes), index, m_text, DECODE_BUFFER_CHARS - 1, written)) {
        m_length = m_rest = 0;
        m_stalled = false;
        m_status = STATUS_CONVERSION_ERROR;
        // The bad message and its end byte count as consumed, so the caller can go on with the
        // next one.
        return index + 1;
    }
    m_text[written] = 6;
    m_length = written + 1;
    m_rest = 0;
    m_stalled = false;
    m_status = STATUS_READY;
    m_code = GetInt();
    return index + 1;
}

void MessageTokenizer::NextRange(size_t& begin, size_t& end)
{
    begin = end = m_rest;
    // A rest that begins with character 3 yields an empty field and stays put. For a 2 b 3 c 6 the
    // reads give a, b, then empty fields until NextList, then c.
    m_stalled = m_rest < m_length && m_text[m_rest] == 3;
    if (m_rest >= m_length || m_stalled)
        return;
    for (size_t i = m_rest; i < m_length; ++i) {
        wchar_t c = m_text[i];
        if (c == 2) {
            end = i;
            m_rest = i + 1;
            return;
        }
        if (c == 3) {
            end = i;
            m_rest = i;
            return;
        }
        if (c == 6) {
            end = i;
            m_rest = m_length;
            return;
        }
    }
    // No separator left: an empty field, the rest unchanged.
    end = begin;
}

wxString MessageTokenizer::NextField()
{
    size_t begin, end;
    NextRange(begin, end);
    return wxString(m_text + begin, end - begin);
}

int32_t MessageTokenizer::ReadNumber(const wchar_t* p, const wchar_t* end)
{
    while (p < end && IsBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == L'-' || *p == L'+')) {
        negative = *p == L'-';
        ++p;
    }
    int64_t value = 0;
    bool any = false;
    while (p < end && *p >= L'0' && *p <= L'9') {
        value = value * 10 + (*p - L'0');
        any = true;
        // The bound is one above the largest int32, so -2147483648 still passes while 2147483648
        // is refused below. Stopping here also keeps long runs of digits from overflowing value.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return 0;
        ++p;
    }
    if (!any)
        return 0;
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return 0;
    return static_cast<int32_t>(value);
}

int32_t MessageTokenizer::GetInt()
{
    size_t begin, end;
    NextRange(begin, end);
    return ReadNumber(m_text + begin, m_text + end);
}

bool MessageTokenizer::NextList()
{
    m_stalled = false;
    // Fields of the current list not yet read are skipped. Without another character 3 the rest
    // becomes empty, so HasMore is false afterwards.
    for (size_t i = m_rest; i < m_length; ++i) {
        if (m_text[i] == 3) {
            m_rest = i + 1;
            return true;
        }
    }
    m_rest = m_length;
    return false;
}

wxString MessageTokenizer::GetRest() const
{
    // The rest keeps its separators and the final character 6, and m_rest does not move.
    return wxString(m_text + m_rest, m_length - m_rest);
}

wxString MessageTokenizer::GetName()
{
    wxString field = NextField();
    CleanServerText(field, ServerText::Name);
    return field;
}

wxString MessageTokenizer::GetLine()
{
    wxString field = NextField();
    CleanServerText(field, ServerText::Line);
    return field;
}

wxString MessageTokenizer::GetLines()
{
    wxString field = NextField();
    CleanServerText(field, ServerText::Lines);
    return field;
}

wxString MessageTokenizer::GetText() const
{
    return wxString(m_text, m_length);
}

void MessageTokenizer::Reset()
{
    // With a length of zero the readers no longer reach the old text, which stays in the buffer.
    m_length = m_rest = 0;
    m_stalled = false;
    m_code = -1;
    m_status = STATUS_READY;
}

std::string ToCharString(const wxString& text)
{
    if (text.empty())
        return std::string();
    wxCharBuffer converted = text.mb_str(wxConvLibc);
    if (!converted.data())
        return std::string();
    return std::string(converted.data(), converted.length());
}
