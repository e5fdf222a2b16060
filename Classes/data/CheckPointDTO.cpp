/*
 * Creates level records with a try-out id of 1 and no texts; the text setters assign to RefPtr
 * members, which retain the new string and release the old.
 */
#include "data/CheckPointDTO.h"

#include "base/Macros.h"

CheckPointDTO* CheckPointDTO::create()
{
    auto* dto = new CheckPointDTO();
    dto->init();
    dto->autorelease();
    return dto;
}

CheckPointDTO::~CheckPointDTO() = default;

bool CheckPointDTO::init()
{
    setCheckPointTip(nullptr);
    setCheckPointName(nullptr);
    m_TryID = 1;
    return true;
}

void CheckPointDTO::setCheckPointName(e2d::__String* value) { m_CheckPointName = value; }

void CheckPointDTO::setCheckPointTip(e2d::__String* value) { m_CheckPointTip = value; }
