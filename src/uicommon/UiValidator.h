// The QML singleton Validator: what the device screens may offer for a device type (receive
// delays, codecs, channel counts, control screen and service channel), from the native per-type
// rules. Interface values are mapped to native ones first; a type the map lacks answers as None.
// QML reads the lists with texts through `translated`, as those of EnumConvert.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <cstdint>

#include "uicommon/LanguageWatch.h"
#include "uicommon/UiEnums.h"

namespace TolvaneCommon::Ui {

class Validator : public QObject, private ILanguageFollower {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(TolvaneCommon::Ui::Validator* translated READ translated NOTIFY languageChanged)

 public:
  explicit Validator(QObject* parent = nullptr);
  ~Validator() override;

  Validator* translated() { return this; }

  // Receive delays in milliseconds: SIP proxies 60 (at least 60) and 120 (at least 120), every
  // other type 5 and 9 without a lower limit.
  Q_INVOKABLE quint32 getRtpRecvDelayMax(TolvaneCommon::Ui::DeviceType type) const;
  Q_INVOKABLE quint32 getRtpRecvDelay(TolvaneCommon::Ui::DeviceType type) const;
  Q_INVOKABLE quint32 getValidRecvDelayMax(TolvaneCommon::Ui::DeviceType type, quint32 delay) const;
  Q_INVOKABLE quint32 getValidRecvDelay(TolvaneCommon::Ui::DeviceType type, quint32 delay) const;
  static std::uint32_t getDefRtpRecvDelayMax(DeviceType type);
  static std::uint32_t getDefRtpRecvDelay(DeviceType type);
  static std::uint32_t getValidRtpRecvDelayMax(DeviceType type, std::uint32_t delay);
  static std::uint32_t getValidRtpRecvDelay(DeviceType type, std::uint32_t delay);

  // Opus complexities 1 to 10, and the presets Default (0) and Custom (1).
  Q_INVOKABLE QVariantList getAllComplexities() const;
  Q_INVOKABLE QVariantList getAllAudioCodecPresets() const;

  // The codecs the device can stream with, in the native rule's order; the PCM ones alone.
  Q_INVOKABLE QVariantList getAvailableRtpCodecs(
      TolvaneCommon::Ui::DeviceType type, TolvaneCommon::Ui::RtpPayloadProtocolVersion version,
      TolvaneCommon::Ui::Kp4xxDeviceClass device_class = TolvaneCommon::Ui::Kp4xxDeviceClass::Hardware) const;
  Q_INVOKABLE QVariantList getAvailablePcmRtpCodecs(
      TolvaneCommon::Ui::DeviceType type, TolvaneCommon::Ui::RtpPayloadProtocolVersion version,
      TolvaneCommon::Ui::Kp4xxDeviceClass device_class = TolvaneCommon::Ui::Kp4xxDeviceClass::Hardware) const;
  Q_INVOKABLE bool isRtpCodecEnabled(
      TolvaneCommon::Ui::DeviceType type, TolvaneCommon::Ui::RtpPayloadProtocolVersion version,
      TolvaneCommon::Ui::Kp4xxDeviceClass device_class = TolvaneCommon::Ui::Kp4xxDeviceClass::Hardware) const;

  Q_INVOKABLE bool isDeviceTypeKp4xx(TolvaneCommon::Ui::DeviceType type) const;
  Q_INVOKABLE bool isDeviceTypeKp412Like(TolvaneCommon::Ui::DeviceType type) const;
  Q_INVOKABLE bool isGatewayDevice(TolvaneCommon::Ui::DeviceType type) const;
  Q_INVOKABLE bool canSetChannelsCount(TolvaneCommon::Ui::DeviceType type) const;
  // -2 where the type has no service channel.
  Q_INVOKABLE qint32 getServiceChannelSlot(TolvaneCommon::Ui::DeviceType type, int screen_id) const;
  Q_INVOKABLE quint32 getControlScreenIndexByType(TolvaneCommon::Ui::DeviceType type) const;
  // The channel counts as decimal texts, in the native order.
  Q_INVOKABLE QStringList getAvailableIoCount(TolvaneCommon::Ui::DeviceType type) const;
  Q_INVOKABLE bool isServiceDevice(TolvaneCommon::Ui::DeviceType type) const;

 signals:
  void languageChanged();

 private:
  void OnLanguageChanged() override { emit languageChanged(); }
};

}  // namespace TolvaneCommon::Ui
