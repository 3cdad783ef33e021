// The maps' single definitions: each is built on its first use, so an inline reference bound in
// any file's static initialisation finds it filled, and the lists of pairs are compiled here
// alone rather than in every file that reads a map.
#include "uicommon/UiEnumMaps.h"

namespace TolvaneCommon::Ui::detail {

// Pairs the values of enumerations used outside the interface with those of the Ui namespace, and
// in one case two Ui enumerations with each other. Each function keeps its map in a local static
// and returns a constant reference, so all callers share one object. MakeConv takes pairs written
// out, MakeSameNumberConv only the numbers on which both sides agree. The last two arguments, one
// of each type, serve input without a pair, so converting there and back need not return the
// starting value. Inside this namespace a bare name such as IntercomTapMode means the Ui type; the
// outer type of the same name needs its TolvaneCommon:: prefix.
const Conv<Tolvane::Core::ClientConnectionState, DeviceConnectionState>& DeviceConnectionStateConvInstance() {
  static const Conv<Tolvane::Core::ClientConnectionState, DeviceConnectionState> conv =
      detail::MakeConv<Tolvane::Core::ClientConnectionState, DeviceConnectionState>(
          {{static_cast<Tolvane::Core::ClientConnectionState>(0), DeviceConnectionState::Disconnected},
           {static_cast<Tolvane::Core::ClientConnectionState>(1), DeviceConnectionState::Connected},
           {static_cast<Tolvane::Core::ClientConnectionState>(2), DeviceConnectionState::NotConfigured}},
          Tolvane::Core::ClientConnectionState{}, DeviceConnectionState::NotConfigured);
  // The reference stays valid until static destruction at program end. Callers can keep it and
  // need no copy of the map.
  return conv;
}

const Conv<TolvaneCommon::IntercomAbonentTypes, AbonentType>& AbonentTypeConvInstance() {
  // The braces hold the numbers shared by both enumerations, not positions or a range. A third
  // kind of abonent has to be added here, or it is treated as a number without a pair.
  static const Conv<TolvaneCommon::IntercomAbonentTypes, AbonentType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomAbonentTypes, AbonentType>(
          {0, 1}, TolvaneCommon::IntercomAbonentTypes{}, AbonentType::Abonent);
  return conv;
}

const Conv<TolvaneCommon::IntercomAbonentCellTypes, AbonentCellType>& AbonentCellTypeConvInstance() {
  // Three numbers are paired, 0 to 2. Renumbering either enumeration alone would keep this
  // compiling and silently pair the wrong values, since no enumerator names are compared.
  static const Conv<TolvaneCommon::IntercomAbonentCellTypes, AbonentCellType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomAbonentCellTypes, AbonentCellType>(
          {0, 1, 2}, TolvaneCommon::IntercomAbonentCellTypes{}, AbonentCellType::Regular);
  return conv;
}

const Conv<TolvaneCommon::IntercomConnectionState, IntercomConnectionState>& IntercomConnectionStateConvInstance() {
  // 240 is not among the pairs and is the counterpart of Undefined, which is not among them
  // either. The two therefore lead to each other through the fallbacks, and a number such as 7
  // also ends as Undefined.
  static const Conv<TolvaneCommon::IntercomConnectionState, IntercomConnectionState> conv =
      detail::MakeConv<TolvaneCommon::IntercomConnectionState, IntercomConnectionState>(
          {{static_cast<TolvaneCommon::IntercomConnectionState>(0), IntercomConnectionState::Off},
           {static_cast<TolvaneCommon::IntercomConnectionState>(1), IntercomConnectionState::Listen},
           {static_cast<TolvaneCommon::IntercomConnectionState>(2), IntercomConnectionState::Speak},
           {static_cast<TolvaneCommon::IntercomConnectionState>(3), IntercomConnectionState::Dialog},
           {static_cast<TolvaneCommon::IntercomConnectionState>(4), IntercomConnectionState::Tap}},
          static_cast<TolvaneCommon::IntercomConnectionState>(240), IntercomConnectionState::Undefined);
  return conv;
}

const Conv<TolvaneCommon::IntercomIoMode, IntercomIoMode>& IntercomIoModeConvInstance() {
  // Io serves for numbers other than 0, 1 and 2, so an unknown mode is taken as both directions
  // and not as an error.
  static const Conv<TolvaneCommon::IntercomIoMode, IntercomIoMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomIoMode, IntercomIoMode>(
          {0, 1, 2}, TolvaneCommon::IntercomIoMode{}, IntercomIoMode::Io);
  return conv;
}

// Ties the modes to fixed texts that are not translated, unlike the display texts of the same
// enumeration. Anything that stores or exchanges these texts depends on their spelling and case,
// so they must not follow a change of wording in the interface.
const cmn::Bimap<QString, IntercomIoMode>& IntercomIoModeStrConvInstance() {
  // Built directly as a Bimap because its left side is text and not an enumeration. A text other
  // than the three listed gives Io.
  static const cmn::Bimap<QString, IntercomIoMode> conv({{QStringLiteral("Io"), IntercomIoMode::Io},
                                                         {QStringLiteral("In"), IntercomIoMode::In},
                                                         {QStringLiteral("Out"), IntercomIoMode::Out}},
                                                        QString(), IntercomIoMode::Io);
  return conv;
}

const Conv<TolvaneCommon::IntercomOperationMode, IntercomOperationMode>& IntercomOperationModeConvInstance() {
  // The interface number is the outer number plus one, except for two entries: 5 goes to 7 and 6
  // to 6, while 4 goes to 5 and 7 to 8. Because of that exchange the pairs cannot be replaced by
  // an added offset or by MakeSameNumberConv. The outer numbers 0 to 17 cover the interface
  // numbers 1 to 18 without a gap or a repeat.
  static const Conv<TolvaneCommon::IntercomOperationMode, IntercomOperationMode> conv =
      detail::MakeConv<TolvaneCommon::IntercomOperationMode, IntercomOperationMode>(
          {{static_cast<TolvaneCommon::IntercomOperationMode>(0), static_cast<IntercomOperationMode>(1)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(1), static_cast<IntercomOperationMode>(2)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(2), static_cast<IntercomOperationMode>(3)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(3), static_cast<IntercomOperationMode>(4)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(4), static_cast<IntercomOperationMode>(5)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(5), static_cast<IntercomOperationMode>(7)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(6), static_cast<IntercomOperationMode>(6)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(7), static_cast<IntercomOperationMode>(8)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(8), static_cast<IntercomOperationMode>(9)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(9), static_cast<IntercomOperationMode>(10)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(10), static_cast<IntercomOperationMode>(11)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(11), static_cast<IntercomOperationMode>(12)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(12), static_cast<IntercomOperationMode>(13)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(13), static_cast<IntercomOperationMode>(14)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(14), static_cast<IntercomOperationMode>(15)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(15), static_cast<IntercomOperationMode>(16)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(16), static_cast<IntercomOperationMode>(17)},
           {static_cast<TolvaneCommon::IntercomOperationMode>(17), static_cast<IntercomOperationMode>(18)}},
          TolvaneCommon::IntercomOperationMode{}, IntercomOperationMode::Undefined);
  return conv;
}

const Conv<TolvaneCommon::DectRegistrationModeType, DectRegistrationMode>& DectRegistrationModeConvInstance() {
  // Undefined has no pair, so on the way out it becomes the value-initialised number 0, which is
  // that of Roaming. Code that must keep Undefined apart has to test for it before converting.
  static const Conv<TolvaneCommon::DectRegistrationModeType, DectRegistrationMode> conv =
      detail::MakeConv<TolvaneCommon::DectRegistrationModeType, DectRegistrationMode>(
          {{static_cast<TolvaneCommon::DectRegistrationModeType>(0), DectRegistrationMode::Roaming},
           {static_cast<TolvaneCommon::DectRegistrationModeType>(1), DectRegistrationMode::Direct}},
          TolvaneCommon::DectRegistrationModeType{}, DectRegistrationMode::Undefined);
  return conv;
}

const Conv<TolvaneCommon::IntercomRole, IntercomRole>& IntercomRoleConvInstance() {
  // Twelve roles, 0 to 11, have the same number on both sides. A role numbered 12 would be shown
  // as Default until it is added to this list.
  static const Conv<TolvaneCommon::IntercomRole, IntercomRole> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomRole, IntercomRole>(
          {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, TolvaneCommon::IntercomRole{}, IntercomRole::Default);
  return conv;
}

const Conv<TolvaneCommon::IntercomTapMode, IntercomTapMode>& IntercomTapModeConvInstance() {
  // The outer numbers have gaps: 0, 4 and 6 have no pair and are read as TapIn. The fallback in
  // the other direction is 0, which is not the number of TapIn, so only a listed mode is sent out
  // as 1, 2, 3, 5 or 7.
  static const Conv<TolvaneCommon::IntercomTapMode, IntercomTapMode> conv =
      detail::MakeConv<TolvaneCommon::IntercomTapMode, IntercomTapMode>(
          {{static_cast<TolvaneCommon::IntercomTapMode>(1), IntercomTapMode::TapIn},
           {static_cast<TolvaneCommon::IntercomTapMode>(2), IntercomTapMode::TapOut},
           {static_cast<TolvaneCommon::IntercomTapMode>(3), IntercomTapMode::TapAbonent},
           {static_cast<TolvaneCommon::IntercomTapMode>(5), IntercomTapMode::TapDeviceIn},
           {static_cast<TolvaneCommon::IntercomTapMode>(7), IntercomTapMode::TapDevice}},
          TolvaneCommon::IntercomTapMode{}, IntercomTapMode::TapIn);
  return conv;
}

const Conv<TolvaneCommon::IntercomTapMode, ServiceTapMode>& ServiceTapModeConvInstance() {
  // Has the pairs of the map above except number 5, as ServiceTapMode is given no counterpart for
  // TapDeviceIn. Number 5 is therefore read as Disabled and goes back as 0. Disabled itself
  // survives the round trip: it goes out as 0, and 0, having no pair, comes back as Disabled.
  static const Conv<TolvaneCommon::IntercomTapMode, ServiceTapMode> conv =
      detail::MakeConv<TolvaneCommon::IntercomTapMode, ServiceTapMode>(
          {{static_cast<TolvaneCommon::IntercomTapMode>(1), ServiceTapMode::TapIn},
           {static_cast<TolvaneCommon::IntercomTapMode>(2), ServiceTapMode::TapOut},
           {static_cast<TolvaneCommon::IntercomTapMode>(3), ServiceTapMode::TapAbonent},
           {static_cast<TolvaneCommon::IntercomTapMode>(7), ServiceTapMode::TapDevice}},
          TolvaneCommon::IntercomTapMode{}, ServiceTapMode::Disabled);
  return conv;
}

// Joins two interface enumerations, so that a service tap mode can borrow the text of the matching
// intercom mode.
const Conv<ServiceTapMode, IntercomTapMode>& ServiceTapModeToIntercomConvInstance() {
  // Disabled is the left fallback and has no pair, so converting it gives TapIn, a real mode.
  // Callers have to single out Disabled first. In the other direction TapDeviceIn, which has no
  // pair, gives Disabled.
  static const Conv<ServiceTapMode, IntercomTapMode> conv =
      detail::MakeConv<ServiceTapMode, IntercomTapMode>({{ServiceTapMode::TapIn, IntercomTapMode::TapIn},
                                                         {ServiceTapMode::TapOut, IntercomTapMode::TapOut},
                                                         {ServiceTapMode::TapAbonent, IntercomTapMode::TapAbonent},
                                                         {ServiceTapMode::TapDevice, IntercomTapMode::TapDevice}},
                                                        ServiceTapMode::Disabled, IntercomTapMode::TapIn);
  return conv;
}

const Conv<TolvaneCommon::IntercomVoxMode, IntercomVoxMode>& IntercomVoxModeConvInstance() {
  // Each number combines two numbers of the connection state map above: the second state times 256
  // plus the first. ListenDialog is 3 * 256 + 1 = 769 and TapSpeak is 2 * 256 + 4 = 516. The
  // value-initialised 0 has no pair and is read as OffSpeak, whose own number is 512.
  static const Conv<TolvaneCommon::IntercomVoxMode, IntercomVoxMode> conv =
      detail::MakeConv<TolvaneCommon::IntercomVoxMode, IntercomVoxMode>(
          {{static_cast<TolvaneCommon::IntercomVoxMode>(512), IntercomVoxMode::OffSpeak},
           {static_cast<TolvaneCommon::IntercomVoxMode>(513), IntercomVoxMode::ListenSpeak},
           {static_cast<TolvaneCommon::IntercomVoxMode>(516), IntercomVoxMode::TapSpeak},
           {static_cast<TolvaneCommon::IntercomVoxMode>(768), IntercomVoxMode::OffDialog},
           {static_cast<TolvaneCommon::IntercomVoxMode>(769), IntercomVoxMode::ListenDialog},
           {static_cast<TolvaneCommon::IntercomVoxMode>(772), IntercomVoxMode::TapDialog}},
          TolvaneCommon::IntercomVoxMode{}, IntercomVoxMode::OffSpeak);
  return conv;
}

const Conv<TolvaneCommon::EFreeChannelSlotType, EFreeChannelSlotType>& EFreeChannelSlotTypeConvInstance() {
  // The two fallbacks do not match each other: an unknown number is read as Permanent, while an
  // interface value without a pair goes out as 0, the number of Temporary.
  static const Conv<TolvaneCommon::EFreeChannelSlotType, EFreeChannelSlotType> conv =
      detail::MakeConv<TolvaneCommon::EFreeChannelSlotType, EFreeChannelSlotType>(
          {{static_cast<TolvaneCommon::EFreeChannelSlotType>(0), EFreeChannelSlotType::Temporary},
           {static_cast<TolvaneCommon::EFreeChannelSlotType>(1), EFreeChannelSlotType::Permanent},
           {static_cast<TolvaneCommon::EFreeChannelSlotType>(2), EFreeChannelSlotType::Invisible}},
          TolvaneCommon::EFreeChannelSlotType{}, EFreeChannelSlotType::Permanent);
  return conv;
}

const Conv<TolvaneCommon::IntercomSpeakControlMode, IntercomSpeakControlMode>& IntercomSpeakControlModeConvInstance() {
  // The outer fallback is written as 3 because an empty initialiser would give 0, which is a
  // different listed mode. Numbers above 3 are read as Unavailable.
  static const Conv<TolvaneCommon::IntercomSpeakControlMode, IntercomSpeakControlMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomSpeakControlMode, IntercomSpeakControlMode>(
          {0, 1, 2, 3}, static_cast<TolvaneCommon::IntercomSpeakControlMode>(3), IntercomSpeakControlMode::Unavailable);
  return conv;
}

const Conv<TolvaneCommon::IntercomStateControlMode, IntercomStateControlMode>& IntercomStateControlModeConvInstance() {
  // Only 0 and 1 are paired. Any other number is read as Classic, so a newly added mode would pass
  // for the classic one until it is listed.
  static const Conv<TolvaneCommon::IntercomStateControlMode, IntercomStateControlMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomStateControlMode, IntercomStateControlMode>(
          {0, 1}, TolvaneCommon::IntercomStateControlMode{}, IntercomStateControlMode::Classic);
  return conv;
}

const Conv<TolvaneCommon::IntercomConnectionType, IntercomConnectionType>& IntercomConnectionTypeConvInstance() {
  // A number other than 0 and 1 is read as PartnerConnection, so callers cannot tell an unknown
  // type from a real partner connection by the result.
  static const Conv<TolvaneCommon::IntercomConnectionType, IntercomConnectionType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomConnectionType, IntercomConnectionType>(
          {0, 1}, TolvaneCommon::IntercomConnectionType{}, IntercomConnectionType::PartnerConnection);
  return conv;
}

const Conv<TolvaneCommon::IntercomCommutationType, IntercomCommutationType>& IntercomCommutationTypeConvInstance() {
  // Voder is what numbers beyond the two listed ones give.
  static const Conv<TolvaneCommon::IntercomCommutationType, IntercomCommutationType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomCommutationType, IntercomCommutationType>(
          {0, 1}, TolvaneCommon::IntercomCommutationType{}, IntercomCommutationType::Voder);
  return conv;
}

const Conv<TolvaneCommon::IntercomNetworkStatus, IntercomNetworkStatus>& IntercomNetworkStatusConvInstance() {
  // An unknown status counts as NetDisconnected, so it is never shown as a working connection.
  static const Conv<TolvaneCommon::IntercomNetworkStatus, IntercomNetworkStatus> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomNetworkStatus, IntercomNetworkStatus>(
          {0, 1}, TolvaneCommon::IntercomNetworkStatus{}, IntercomNetworkStatus::NetDisconnected);
  return conv;
}

const Conv<TolvaneCommon::IntercomPartnerCaps, IntercomPartnerCaps>& IntercomPartnerCapsConvInstance() {
  // Numbers beyond 0 and 1 give WithControl. Code that grants control on this result therefore
  // does so for an unknown number too.
  static const Conv<TolvaneCommon::IntercomPartnerCaps, IntercomPartnerCaps> conv =
      detail::MakeSameNumberConv<TolvaneCommon::IntercomPartnerCaps, IntercomPartnerCaps>(
          {0, 1}, TolvaneCommon::IntercomPartnerCaps{}, IntercomPartnerCaps::WithControl);
  return conv;
}

const Conv<Tolvane::Core::DeviceType, DeviceType>& DeviceTypeConvInstance() {
  // The outer numbers run from 0 to 8 and from 12 to 27. Numbers 9, 10 and 11 have no pair and are
  // read as None. None is paired with 0, which is also the outer fallback, so number 10 becomes
  // None and goes back as 0. A new device type needs its pair here, or it is taken for None
  // wherever this map is used.
  static const Conv<Tolvane::Core::DeviceType, DeviceType> conv =
      detail::MakeConv<Tolvane::Core::DeviceType, DeviceType>(
          {{static_cast<Tolvane::Core::DeviceType>(0), DeviceType::None},
           {static_cast<Tolvane::Core::DeviceType>(1), DeviceType::KP404},
           {static_cast<Tolvane::Core::DeviceType>(2), DeviceType::KP407},
           {static_cast<Tolvane::Core::DeviceType>(3), DeviceType::Desktop},
           {static_cast<Tolvane::Core::DeviceType>(4), DeviceType::KP401},
           {static_cast<Tolvane::Core::DeviceType>(5), DeviceType::KP402},
           {static_cast<Tolvane::Core::DeviceType>(6), DeviceType::KP403},
           {static_cast<Tolvane::Core::DeviceType>(7), DeviceType::KP403BP},
           {static_cast<Tolvane::Core::DeviceType>(8), DeviceType::KP405},
           {static_cast<Tolvane::Core::DeviceType>(12), DeviceType::KP408},
           {static_cast<Tolvane::Core::DeviceType>(13), DeviceType::KP410},
           {static_cast<Tolvane::Core::DeviceType>(14), DeviceType::KP412},
           {static_cast<Tolvane::Core::DeviceType>(15), DeviceType::KP416},
           {static_cast<Tolvane::Core::DeviceType>(16), DeviceType::KP416S},
           {static_cast<Tolvane::Core::DeviceType>(17), DeviceType::KP420},
           {static_cast<Tolvane::Core::DeviceType>(18), DeviceType::KP424},
           {static_cast<Tolvane::Core::DeviceType>(19), DeviceType::KP440},
           {static_cast<Tolvane::Core::DeviceType>(20), DeviceType::KP440T},
           {static_cast<Tolvane::Core::DeviceType>(21), DeviceType::KP432},
           {static_cast<Tolvane::Core::DeviceType>(22), DeviceType::SipProxy},
           {static_cast<Tolvane::Core::DeviceType>(23), DeviceType::Trunk},
           {static_cast<Tolvane::Core::DeviceType>(24), DeviceType::Ingest},
           {static_cast<Tolvane::Core::DeviceType>(25), DeviceType::Virtual},
           {static_cast<Tolvane::Core::DeviceType>(26), DeviceType::DECT},
           {static_cast<Tolvane::Core::DeviceType>(27), DeviceType::Pandor}},
          Tolvane::Core::DeviceType{}, DeviceType::None);
  return conv;
}

}  // namespace TolvaneCommon::Ui::detail
