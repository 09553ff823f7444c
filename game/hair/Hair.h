// One hair strand. The strand object is the root that sits on the scalp; its child sprite object
// (`_hair`) hangs from it along the root's local up axis, and the child's local y scale is the
// strand's visible length. Tools change the strand through the operations below, which act at
// once or set the holding flags; Update animates the strand from those flags every frame.
//
// All references (renderer, child object, sprite arrays) are set in the scene and checked when
// the scene loads; the strand owns none of them. The box collider is the one on the strand
// object itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace salon {

class BoxCollider2D;
class GameObject;
class SpriteRenderer;

class Hair : public Component {
    SALON_COMPONENT(Hair, Component)
public:
    // Sprites per curl-state array: eight colour groups of three position variants.
    static constexpr int kSpritesPerCurl = 24;
    // Index of the first sprite of a colour's group in every curl-state array. Colour 7 sits
    // before colours 4, 5 and 6.
    static constexpr int kColorGroupStart[8] = {0, 3, 6, 9, 15, 18, 21, 12};

    // Takes the start scales and rotation of the laid-out strand; sorting order from `layer`.
    void StartGame();
    // Resets the strand and gives it the look of character idSprite (0..5); lenj is unused.
    void SetHaire(int32_t idSprite, float lenj);
    // Position variant from a layout code: 1, 7, 9 select variants 0, 1, 2.
    void SetSpriteHair(int32_t id);
    void ChangeLayer(int32_t idNew);
    // Sorting order from the pointer distance, the farther the higher (front strands only).
    void ComboLayer();
    // 0: sorting order from the pointer distance, the nearer the higher; 1: back to `layer`.
    void LauerValue(int32_t idVal);

    // Tool reactions: shower, dryer, comb and towel.
    void SetShower();
    void SetHairdryer(Vector3 pos);
    void SetComb(Vector3 pos);
    void SetComb();
    void EndCombo();
    void EntTowel();
    // Cutting, growing and the photo pose.
    void SetScisors();
    void SetHairGrow();
    void SetPhoto();
    // Curl state and colour; out-of-range values are stored without changing the sprite.
    void SetCurlet(int32_t idCurlet);
    void SetColor(int32_t idColor);

    float leng = 0;
    float distsnse = 0;
    int32_t _idHairColor = 0;  // public in the game's data model despite the underscore
    int32_t layer = 0;
    bool comboLayer = false;
    int32_t _comboLayer = 0;  // public; a copy of `layer` from the scene start
    bool used = false;

protected:
    bool Resolve(std::string* error) override;
    void Update() override;

private:
    // Stretches toward a world point (when within 2 x leng) and turns the root's up axis to it.
    void Follow(Vector3 point);
    // The strand's root in the view plane.
    Vector2 Root() const;
    void SetChildScale(float x, float y);
    Vector3 ChildScale() const;
    void SetSortingOrder(int32_t order);
    // Writes the box collider as offset (0, offsetY) and size (its width, leng + 1).
    void SetCollider(float offsetY);
    // A cutting or photo step (see SetScisors).
    void Shorten(float lengStep, float offsetStep);
    // The sprite of a curl state, colour and variant; false when any of them is out of range.
    bool SpriteFor(int32_t curl, int32_t color, int32_t pos, const Sprite** sprite) const;

    SpriteRenderer* _sprietRendereHair = nullptr;
    std::vector<const Sprite*> _spriteHair_0;
    std::vector<const Sprite*> _spriteHair_1;
    std::vector<const Sprite*> _spriteHair_2;
    GameObject* _hair = nullptr;
    Vector2 _startScale;
    Vector2 _startScaleHair;
    Quaternion _startRot;
    float _xScale = 0;
    float _timeCount = 0.5f;
    bool combo = false;
    bool comboEnd = false;
    bool _towel = false;
    Vector3 _posCombo;
    Vector2 posInput;
    int32_t _idHairPos = 0;
    int32_t _idHairCurlet = 0;
    float yLenge = 0;

    BoxCollider2D* _box = nullptr;  // this object's collider, looked up at load
};

}  // namespace salon
