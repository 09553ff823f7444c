/*
 * Turns the layout text into strand transforms in two stages: StartGame splits the text into lines
 * and fields stored under integer keys, then HairData reads those keys back and writes position,
 * layer, rotation, scale and variant to the strands. Fields are cut on 16-bit characters, so each
 * line goes from UTF-8 to UTF-16 and each field back again. Resolve runs the same splitting
 * through CheckLayout without touching any strand, so the check and the real parse agree on what a
 * line and a field are.
 */
#include "game/hair/HairTest.h"

#include "game/hair/Hair.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Numbers.h"
#include "platform/Transform.h"

namespace salon {

SALON_REFLECT(HairTest) {
    SALON_FIELD(hair).Required();
    SALON_FIELD(hairInfo).Required();
    SALON_FIELD(_lines);
    SALON_FIELD(_keyLines);
    SALON_FIELD(_stringSeparators);

    SALON_METHOD(StartGame);
    SALON_METHOD(HairData);
}

namespace {

// Field positions of a layout line.
enum LayoutField : size_t {
    // These indexes run from 0 to 9 and must stay in step with kLineFields (10), because the
    // readers test only that count before indexing a line's fields.
    kPosX = 0,
    kPosY = 1,
    kLayer = 2,
    kRotX = 3,
    kRotY = 4,
    kRotZ = 5,
    kRotW = 6,
    kScaleX = 7,
    kScaleY = 8,
    kVariant = 9,
};

constexpr char16_t kReplacement = 0xFFFD;

// UTF-8 to 16-bit characters; a malformed sequence becomes one replacement character.
void DecodeUtf8(std::string_view in, std::u16string* out) {
    // Decodes one code point per pass. A rejected lead byte advances the input by one byte only,
    // so the bytes after it are looked at again: C0 80 gives two replacement characters, one for
    // each byte.
    out->clear();
    size_t i = 0;
    while (i < in.size()) {
        unsigned char b = static_cast<unsigned char>(in[i]);
        uint32_t cp = 0;
        size_t extra = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F, extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F, extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07, extra = 3;
        } else {
            out->push_back(kReplacement);
            ++i;
            continue;
        }
        // The index of the sequence's last byte must lie inside the input; a sequence cut off by
        // the end fails here before any missing byte is read.
        bool ok = i + extra < in.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char c = static_cast<unsigned char>(in[i + k]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point that needs 0, 1, 2 or 3 continuation bytes. Anything below it is an
        // overlong form and is refused: C1 81 decodes to 0x41, which is under 0x80. Encoded
        // surrogates and values above 0x10FFFF are refused too.
        static constexpr uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out->push_back(kReplacement);
            ++i;
            continue;
        }
        // Code points beyond 16 bits become a surrogate pair. For U+1F600 the remainder is 0xF600,
        // whose upper ten bits 0x3D give D83D and lower ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out->push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out->push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out->push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
}

// Expects a code point up to 0x10FFFF that is not a surrogate, which EncodeUtf8 ensures before
// calling. The value is cut into six-bit groups from the top: U+20AC becomes E2 82 AC.
void AppendUtf8(uint32_t cp, std::string* out) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// 16-bit characters back to UTF-8; an unpaired surrogate becomes a replacement character.
std::string EncodeUtf8(std::u16string_view in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        uint32_t c = in[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
            in[i + 1] <= 0xDFFF) {
            // Rejoins a pair into one code point, D83D DE00 giving 0x1F600, and steps over the low
            // half so that it is not taken for an unpaired one.
            c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(c, &out);
    }
    return out;
}

// Shows a carriage return as a visible \r, so that a stray one in a field can be seen in the
// message and does not break its line.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\r')
            out += "\\r";
        else
            out.push_back(c);
    }
    return out + "\"";
}

}  // namespace

// ---- Parsing --------------------------------------------------------------------------------

std::vector<std::string> HairTest::SplitLines(std::string_view text,
                                              const std::vector<std::string>& separators,
                                              std::vector<size_t>* starts) {
    std::vector<std::string> pieces;
    if (starts) starts->clear();
    size_t begin = 0, i = 0;
    auto emit = [&](size_t end) {
        // Drops empty pieces, as between two adjacent separators. With "\n" as the separator, a
        // blank CR LF line still yields a piece holding just "\r". The start offset is stored
        // together with the piece, so both lists keep the same length and order.
        if (end > begin) {
            pieces.emplace_back(text.substr(begin, end - begin));
            if (starts) starts->push_back(begin);
        }
    };
    while (i < text.size()) {
        size_t matched = 0;
        // The first separator in list order that matches wins, so a longer one has to stand before
        // its own prefix. Empty separators are skipped because they would match everywhere with
        // length zero and count as no match.
        for (const std::string& sep : separators)
            if (!sep.empty() && text.substr(i, sep.size()) == sep) {
                matched = sep.size();
                break;
            }
        if (matched == 0) {
            ++i;
            continue;
        }
        emit(i);
        i += matched;
        begin = i;
    }
    emit(text.size());
    return pieces;
}

// Two separators in a row give an empty field, which keeps later fields at their positions. For
// "1;;2;\r" the result is "1", "" and "2"; without the "\r" the final ';' is the character left
// out, and "2" is never closed.
std::vector<std::string> HairTest::SplitFields(std::string_view line, std::u16string* chars) {
    DecodeUtf8(line, chars);
    std::vector<std::string> fields;
    std::u16string buffer;
    // The line's last character (the carriage return of a CR LF file) is never looked at.
    for (size_t i = 0; i + 1 < chars->size(); ++i) {
        char16_t c = (*chars)[i];
        if (c == u';' || c == u'_') {
            fields.push_back(EncodeUtf8(buffer));
            buffer.clear();
        } else {
            buffer.push_back(c);
        }
    }
    return fields;
}

// _lines holds the latest parse only, while _keyLines carries on from the previous call.
// _charSumvol is a buffer reused for each line and ends up with the characters of the last one.
void HairTest::StartGame() {
    if (!hairInfo) {
        Log("HairTest: no hair layout file is set; the strands are not laid out");
        return;
    }
    _lines = SplitLines(hairInfo->Text(), _stringSeparators);
    for (const std::string& line : _lines) {
        _dictionaryLines[_keyLines] = SplitFields(line, &_charSumvol);
        ++_keyLines;
    }
    HairData();
}

// ---- Layout ---------------------------------------------------------------------------------

void HairTest::HairData() {
    // Stops at the first strand that cannot be laid out: strands before it keep their new
    // placement, those after it stay as they were. The line number in the message counts the
    // pieces kept by SplitLines, so empty lines in the file are not included.
    for (size_t k = 0; k < hair.size(); ++k) {
        const std::string lineName =
            "line " + std::to_string(k + 1) + " (strand " + std::to_string(k) + ")";
        auto stop = [&](const std::string& why) {
            Log("HairTest: hair layout " + lineName + ": " + why + "; strands " +
                std::to_string(k) + " to " + std::to_string(hair.size() - 1) + " are not laid out");
        };
        auto it = _dictionaryLines.find(static_cast<int32_t>(k));
        if (it == _dictionaryLines.end()) return stop("missing, the file has too few lines");
        const std::vector<std::string>& f = it->second;
        if (f.size() < kLineFields)
            return stop("has " + std::to_string(f.size()) + " fields, needs " +
                        std::to_string(kLineFields));
        // Both whole numbers are parsed and the component is found before anything is written, so
        // a refused line leaves its strand untouched rather than half placed.
        int32_t layer = 0, variant = 0;
        if (!TryParseIntStrict(f[kLayer], &layer))
            return stop("field 2 " + Quoted(f[kLayer]) + " is not a whole number");
        if (!TryParseIntStrict(f[kVariant], &variant))
            return stop("field 9 " + Quoted(f[kVariant]) + " is not a whole number");
        GameObject* strand = hair[k];
        Hair* h = strand ? strand->GetComponent<Hair>() : nullptr;
        if (!h) return stop("the strand object has no Hair component");

        Transform& node = strand->Node();
        node.SetLocalPosition({ParseDecimalEnUS(f[kPosX]), ParseDecimalEnUS(f[kPosY]), 0});
        h->layer = layer;
        // Written as read: the file's quaternions need not be normalised.
        node.SetLocalRotation({ParseDecimalEnUS(f[kRotX]), ParseDecimalEnUS(f[kRotY]),
                               ParseDecimalEnUS(f[kRotZ]), ParseDecimalEnUS(f[kRotW])});
        node.SetLocalScale({ParseDecimalEnUS(f[kScaleX]), ParseDecimalEnUS(f[kScaleY]), 0});
        h->SetSpriteHair(variant);
    }
}

// ---- Load-time check ------------------------------------------------------------------------

bool HairTest::CheckLayout(std::string_view text, const std::vector<std::string>& separators,
                           size_t strands, std::string* why) {
    static const char* kFormat =
        "each line needs ten fields, each closed by ';' or '_', whole numbers in fields 2 and 9, "
        "and a CR LF line end, e.g. \"0.25;1.5;3;0;0;0.1;0.995;1;1;7;\"";
    std::vector<size_t> starts;
    // Lines beyond the number of strands are accepted and not examined, as HairData reads one line
    // per strand.
    std::vector<std::string> lines = SplitLines(text, separators, &starts);
    if (lines.size() < strands) {
        *why = "the layout has " + std::to_string(lines.size()) + " lines for " +
               std::to_string(strands) + " strands; add one line per strand (" + kFormat + ")";
        return false;
    }
    std::u16string chars;
    for (size_t k = 0; k < strands; ++k) {
        size_t fileLine = 1;
        for (size_t i = 0; i < starts[k]; ++i)
            if (text[i] == '\n') ++fileLine;
        std::vector<std::string> f = SplitFields(lines[k], &chars);
        std::string where =
            "layout line " + std::to_string(fileLine) + " (strand " + std::to_string(k) + ")";
        std::string problem;
        int32_t v = 0;
        if (f.size() < kLineFields) {
            problem =
                "has " + std::to_string(f.size()) + " fields, needs " + std::to_string(kLineFields);
            // Pieces are never empty, so back() is valid. The hint covers a last line without CR,
            // where the closing separator itself is dropped and ten written fields count as nine.
            if (lines[k].back() != '\r')
                problem += " (its last character is dropped: end the line with CR LF)";
        } else if (!TryParseIntStrict(f[kLayer], &v)) {
            problem = "field 2 " + Quoted(f[kLayer]) + " is not a whole number";
        } else if (!TryParseIntStrict(f[kVariant], &v)) {
            problem = "field 9 " + Quoted(f[kVariant]) + " is not a whole number";
        }
        if (!problem.empty()) {
            *why = where + " " + problem + "; " + kFormat;
            return false;
        }
    }
    return true;
}

// Components are checked before the layout text, and the first problem found is the one reported.
bool HairTest::Resolve(std::string* error) {
    for (size_t k = 0; k < hair.size(); ++k)
        if (!hair[k]->GetComponent<Hair>()) {
            *error = "field \"hair[" + std::to_string(k) + "]\": \"" + hair[k]->Path() +
                     "\" is not a strand: give an object with a Hair component";
            return false;
        }
    std::string why;
    if (!CheckLayout(hairInfo->Text(), _stringSeparators, hair.size(), &why)) {
        *error = "field \"hairInfo\": \"" + hairInfo->Name() + "\": " + why;
        return false;
    }
    return true;
}

}  // namespace salon
