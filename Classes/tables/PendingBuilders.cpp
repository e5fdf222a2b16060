// The face-mask and main-task tables are read from their CSV files by builders that live
// with the CSV reader. Until those land these stand in and leave both tables empty (none).
#include "GameConfig.h"
#include "tables/BuilderSupport.h"

void GameConfig::initFaceMaskInfo()
{
    tables::traceBuilder("initFaceMaskInfo");
}

void GameConfig::initTaskInfo()
{
    tables::traceBuilder("initTaskInfo");
}
