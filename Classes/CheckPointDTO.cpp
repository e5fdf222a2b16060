/*
 * Holds a level's data and owns one reference to each of its two strings, name and tip.
 */
#include "CheckPointDTO.h"

#include "base/Macros.h"

CheckPointDTO* CheckPointDTO::create()
{
    auto* dto = new CheckPointDTO();
    dto->init();
    dto->autorelease();
    return dto;
}

CheckPointDTO::~CheckPointDTO()
{
    E2D_SAFE_RELEASE(m_CheckPointTip);
    E2D_SAFE_RELEASE(m_CheckPointName);
}

bool CheckPointDTO::init()
{
    setCheckPointTip(nullptr);
    setCheckPointName(nullptr);
    m_TryID = 1;
    return true;
}

void CheckPointDTO::setCheckPointName(e2d::__String* value)
{
    if (m_CheckPointName == value) return;
    // The new string is retained before the old one is released, and the check above leaves an
    // unchanged string's count alone.
    E2D_SAFE_RETAIN(value);
    E2D_SAFE_RELEASE(m_CheckPointName);
    m_CheckPointName = value;
}

void CheckPointDTO::setCheckPointTip(e2d::__String* value)
{
    if (m_CheckPointTip == value) return;
    E2D_SAFE_RETAIN(value);
    E2D_SAFE_RELEASE(m_CheckPointTip);
    m_CheckPointTip = value;
}
