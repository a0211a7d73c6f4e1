#pragma once
// Shuffling and sampling of lists. Random indices come from the shared platform random numbers,
// which tests and seeded runs reseed.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace Game::Scripts::Helpers {

class ListExtensions {
 public:
  // Not deduced, so a lambda can be passed.
  template <class T>
  using Predicate = std::type_identity_t<std::function<bool(const T&)>>;

  // In place: for i from 0 to n - 2, swap item i with a uniform pick from [i, n).
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int32_t n = Size(list);
    for (int32_t i = 0; i + 1 < n; ++i) std::swap(list[i], list[platform::Random::Shared().Range(i, n)]);
  }

  // Up to 100 draws for an item that satisfies the predicate; without a predicate, or when all
  // 100 fail, one more draw returned untested. An empty list gives nothing.
  template <class T>
  static std::optional<T> GetRandomElement(const std::vector<T>& list,
                                           const Predicate<T>& predicate = {}) {
    return GetRandomElement(list, 0, Size(list), predicate);
  }

  // The same with indices drawn from [startIndex, endIndex), cut to the list's bounds; an empty
  // range gives nothing.
  template <class T>
  static std::optional<T> GetRandomElement(const std::vector<T>& list, int32_t startIndex, int32_t endIndex,
                                           const Predicate<T>& predicate = {}) {
    startIndex = std::max(startIndex, 0);
    endIndex = std::min(endIndex, Size(list));
    if (startIndex >= endIndex) return std::nullopt;
    if (predicate) {
      for (int attempt = 0; attempt < 100; ++attempt) {
        const T& item = list[platform::Random::Shared().Range(startIndex, endIndex)];
        if (predicate(item)) return item;
      }
    }
    return list[platform::Random::Shared().Range(startIndex, endIndex)];
  }

  // The items from startIndex up to, not including, index `count` (an end index), cut to the
  // list's bounds.
  template <class T>
  static std::vector<T> Subset(const std::vector<T>& list, int32_t startIndex, int32_t count) {
    startIndex = std::max(startIndex, 0);
    int32_t end = std::min(count, Size(list));
    if (startIndex >= end) return {};
    return std::vector<T>(list.begin() + startIndex, list.begin() + end);
  }

  // The first index holding the very same object, else -1. Meant for lists of handles (pointers,
  // Refs), whose equality is identity.
  template <class T, class U>
  static int32_t IndexOf(const std::vector<T>& list, const U& item) {
    for (int32_t i = 0; i < Size(list); ++i)
      if (list[i] == item) return i;
    return -1;
  }

 private:
  template <class T>
  static int32_t Size(const std::vector<T>& list) {
    return static_cast<int32_t>(std::min<size_t>(list.size(), INT32_MAX));
  }
};

}  // namespace Game::Scripts::Helpers
