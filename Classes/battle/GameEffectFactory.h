#pragma once
// The one place where game code turns an effect number (1 to 32) into a running battle
// effect. The caller places the result, gives it its z-order and scale and adds it to a
// parent within the frame; an effect not added is freed with the frame's autorelease pool.
class BaseGameEffect;

class GameEffectFactory {
public:
    static GameEffectFactory* shareInstance();

    // The effect of the number, autoreleased; null for a number outside 1..32, for 18 and 31,
    // and when the effect cannot be made.
    BaseGameEffect* createEfectObject(int number);

private:
    GameEffectFactory() = default;
    static GameEffectFactory* m_pInstance;
};
