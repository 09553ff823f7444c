// Reads the hair layout file and lays the strands out on the head: one line per strand, ten
// fields each closed by ';' or '_' (position x, y; base layer; rotation quaternion x, y, z, w;
// scale x, y; position variant code). Every parse appends its lines to _dictionaryLines under
// ever-growing keys, and the layout always reads keys 0.., the lines of the first parse.
//
// The strand objects in `hair` and the text in `hairInfo` are owned by the scene and the asset
// store; the shipped file is checked against the strands when the scene loads.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace salon {

class GameObject;

class HairTest : public Component {
    SALON_COMPONENT(HairTest, Component)
public:
    // Fields a layout line needs: x, y, layer, quaternion x, y, z, w, scale x, y, variant code.
    static constexpr size_t kLineFields = 10;

    // Parses the whole file into _dictionaryLines, then lays the strands out (HairData).
    void StartGame();
    // Lays out strand k from the line stored under key k, for every strand of `hair`.
    void HairData();

    // Every parsed line's fields by key (a copy of the file's lines per parse).
    const std::map<int32_t, std::vector<std::string>>& DictionaryLines() const {
        return _dictionaryLines;
    }

    // Splits text at the separators, dropping pieces with no character at all. With `starts`,
    // also gives each piece's offset in the text.
    static std::vector<std::string> SplitLines(std::string_view text,
                                               const std::vector<std::string>& separators,
                                               std::vector<size_t>* starts = nullptr);
    // The fields of one line: every character but the line's last one is scanned, ';' and '_'
    // close a field, characters after the last separator are dropped. `chars` receives the
    // line as 16-bit characters.
    static std::vector<std::string> SplitFields(std::string_view line, std::u16string* chars);
    // Checks that `text` lays out `strands` strands; false with a one-line reason naming the
    // file line and the fix.
    static bool CheckLayout(std::string_view text, const std::vector<std::string>& separators,
                            size_t strands, std::string* why);

    std::vector<GameObject*> hair;
    const TextAsset* hairInfo = nullptr;

protected:
    bool Resolve(std::string* error) override;

private:
    // A map has no field kind of its own; its content is reachable through DictionaryLines()
    // and its size through _keyLines.
    std::map<int32_t, std::vector<std::string>> _dictionaryLines;
    std::vector<std::string> _lines;
    int32_t _keyLines = 0;
    std::u16string _charSumvol;
    std::vector<std::string> _stringSeparators{"\n"};
};

}  // namespace salon
