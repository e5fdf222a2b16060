#pragma once
// The rules of the six level tables of chapters 1 to 4 over plan data (by level key). Each rule
// binds the plans of the table that states it and no other. checkCampaignTables returns one line
// per broken rule, "CheckPointInfo_K[ record N]: rule".
#include <map>
#include <string>
#include <vector>

#include "PlanData.h"

namespace wavetest {

using PlanRecords = std::vector<RecordView>;
using CampaignPlans = std::map<int, PlanRecords>;

std::vector<std::string> checkCampaignTables(const CampaignPlans& plans);

// Every level key of the six tables (96 plans: chapters 1 to 4 but 111, and 479).
std::vector<int> campaignTableKeys();

} // namespace wavetest
