#pragma once
// Editor-set records for a remote value: with `_hasRemoteKey` off the value is `_defaultValue`;
// on, it is the current value of a remote variable made for `_key` at each read.

#include <string>

#include "gm/remote_settings/RemoteVariable.h"

namespace Game::Scripts::Controllers {

template <class T, class Variable>
struct SerializableRemoteValue {
  bool _hasRemoteKey = false;
  std::string _key;
  T _defaultValue{};

  T Value() const {
    if (!_hasRemoteKey) return _defaultValue;
    return Variable(_key, _defaultValue).Value;
  }

  template <class FieldList>
  static void Fields(FieldList& f) {
    f.Field("_hasRemoteKey", &SerializableRemoteValue::_hasRemoteKey);
    f.Field("_key", &SerializableRemoteValue::_key);
    f.Field("_defaultValue", &SerializableRemoteValue::_defaultValue);
  }
};

using SerializableRemoteFloat = SerializableRemoteValue<float, ZorbitGM::RemoteSettings::RemoteFloat>;
using SerializableRemoteString = SerializableRemoteValue<std::string, ZorbitGM::RemoteSettings::RemoteString>;

}  // namespace Game::Scripts::Controllers
