/*
 * Holds one impression's fields as const members filled once by the constructor, which takes its
 * strings by value and moves them in. An instance can be copied but not assigned to, and moving
 * one still copies its strings because they are const.
 */
#pragma once
// One ad impression as the measurement modules receive it.

#include <string>

namespace ZorbitAd {

struct ZorImpressionData {
  ZorImpressionData(std::string adUnit, std::string adNetwork, double revenue, std::string currency,
                    std::string adFormat, std::string country, std::string placement, std::string ecpmPayload)
      : AdUnit(std::move(adUnit)),
        AdNetwork(std::move(adNetwork)),
        Revenue(revenue),
        Currency(std::move(currency)),
        AdFormat(std::move(adFormat)),
        Country(std::move(country)),
        Placement(std::move(placement)),
        EcpmPayload(std::move(ecpmPayload)) {}

  const std::string AdUnit;
  const std::string AdNetwork;
  // Kept in double precision here; the social controller narrows it to float when it reports the
  // impression.
  const double Revenue;
  const std::string Currency;
  // The serving network instance's name.
  const std::string AdFormat;
  const std::string Country;
  const std::string Placement;
  const std::string EcpmPayload;
};

}  // namespace ZorbitAd
