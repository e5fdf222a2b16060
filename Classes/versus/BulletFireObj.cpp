/*
 * Creates autoreleased records with zeroed fields; a caller that keeps one beyond the current
 * frame must retain it.
 */
#include "versus/BulletFireObj.h"

BulletFireObj* BulletFireObj::create()
{
    auto* record = new BulletFireObj();
    if (!record->init()) {
        delete record;
        return nullptr;
    }
    record->autorelease();
    return record;
}

bool BulletFireObj::init()
{
    m_BulletID = 0;
    m_BulletUDID = 0;
    m_CannonAngle = 0.0f;
    return true;
}
