// The tracking pre-prompt's decision report reaches the analytics hub with integer counts and
// the attribution SDK with texts, keys in the report's order.

#include <gtest/gtest.h>

#include "screens/templates/TemplateScreens.h"
#include "support/MeasureFixture.h"

namespace {

using Overlay = ZorbitTemplates::IDFAAuthorizationOverlay;

class DecisionForwardingTest : public testsupport::MeasureTest {};

TEST_F(DecisionForwardingTest, HubGetsIntegersAttributionGetsTexts) {
  CreateHost();
  CreateAttribution();
  CreateHub();
  Frames(1);
  Attribution::Journal().Clear();
  Overlay::ForwardDecision(Overlay::Report{"ATTCustomOverlay",
                                           {{"AbTestId", "4"}, {"AbTestGroup", "2"}, {"Result", "Allow"},
                                            {"AtStart", "True"}, {"IsInitial", "False"}, {"Count", "3"}}});
  EXPECT_EQ(EngineEvents(), std::vector<std::string>{
                                R"(ATTCustomOverlay {"AbTestId":4,"AbTestGroup":2,"Result":"Allow","AtStart":"True","IsInitial":"False","Count":3})"});
  EXPECT_EQ(AttributionEvents(), std::vector<std::string>{
                                     R"(ATTCustomOverlay {"AbTestId":"4","AbTestGroup":"2","Result":"Allow","AtStart":"True","IsInitial":"False","Count":"3"})"});
}

}  // namespace
