#include "gm/reporting/ZorGmReporting.h"

#include "gm/client/ZorGm.h"

namespace ZorbitGM {

ZorGmReporting& ZorGm::Reporting() {
  static ZorGmReporting reporting;
  return reporting;
}

}  // namespace ZorbitGM
