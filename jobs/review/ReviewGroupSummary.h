// The review-group summary of jobs 86 and 94 as a direct export: its sheet, palette, progress
// texts ("심사공종  데이타 -> Excel 파일", two blanks) and statement for groups "1" to lastGroup.
#pragma once

#include "jobs/bills/DirectExport.h"

#include <memory>
#include <optional>
#include <string>

class Tfrm_Excel;

namespace morvane::review {

std::shared_ptr<bills::TDirectExport> ReviewGroupSummaryExport(Tfrm_Excel& form,
                                                               const std::string& lastGroup);

// The file of job 94 in the folder: the construction code without "-", "_", the registration
// number, ".xls"; none when either value holds a path separator or a control character.
std::optional<std::string> ReviewGroupFileName(const std::string& constCd, const std::string& coRegNo);

} // namespace morvane::review
