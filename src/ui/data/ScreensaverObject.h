// The screensaver settings of one key panel as its device screen edits them: the settings inside
// the device object's copy, reset from what the server last reported (read through a look-up, so
// a replaced record is never read through a stale address). GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <functional>

#include "ui/data/CodecParamObjects.h"
#include "ui/data/UiDeviceParts.h"

namespace TolVoder::Ui {

class DeviceScreensaverConfigObject : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DeviceScreensaverConfigObject is made by its device object.")
  Q_PROPERTY(bool useScreensaver READ useScreensaver WRITE setUseScreensaver NOTIFY useScreensaverChanged)
  Q_PROPERTY(
      quint32 screensaverOnTimeS READ screensaverOnTimeS WRITE setScreensaverOnTimeS NOTIFY screensaverOnTimeSChanged)
  Q_PROPERTY(QString screensaverText READ screensaverText WRITE setScreensaverText NOTIFY screensaverTextChanged)
  Q_PROPERTY(bool forcedScreensaver READ forcedScreensaver WRITE setForcedScreensaver NOTIFY forcedScreensaverChanged)

 public:
  using StoredLookup = std::function<const DeviceScreensaverConfig*()>;
  // `stored` answers the reported settings, or null when there are none.
  DeviceScreensaverConfigObject(StoredLookup stored, DeviceScreensaverConfig& edited);

  bool useScreensaver() const { return m_edited.useScreensaver; }
  quint32 screensaverOnTimeS() const { return m_edited.screensaverOnTimeS; }
  QString screensaverText() const { return m_edited.screensaverText; }
  bool forcedScreensaver() const { return m_edited.forcedScreensaver; }
  // Forgets the reported settings; the resets then change nothing.
  void setInvalid() { m_stored = nullptr; }
  // The owner's writes: no modified check asked, the text taken as it is. True when it changed.
  bool doSetUseScreensaver(bool use_screensaver);
  bool doSetScreensaverOnTimeS(quint32 screensaver_on_time_s);
  bool doSetScreensaverText(const QString& screensaver_text);
  bool doSetForcedScreensaver(bool forced_screensaver);

 public slots:
  void setUseScreensaver(bool use_screensaver);
  void setScreensaverOnTimeS(quint32 screensaver_on_time_s);
  // Line breaks go first.
  void setScreensaverText(const QString& screensaver_text);
  void setForcedScreensaver(bool forced_screensaver);
  void resetUseScreensaver();
  void resetScreensaverOnTimeS();
  void resetScreensaverText();
  void resetForcedScreensaver();
  void resetChanges();

 signals:
  void useScreensaverChanged();
  void screensaverOnTimeSChanged();
  void screensaverTextChanged();
  void forcedScreensaverChanged();
  void shouldCheckModified();

 private:
  using Signal = void (DeviceScreensaverConfigObject::*)();
  template <class T>
  bool Store(T DeviceScreensaverConfig::*member, const T& value, Signal signal);
  template <class T>
  void Reset(T DeviceScreensaverConfig::*member, Signal signal);

  StoredLookup m_stored;
  DeviceScreensaverConfig& m_edited;
};

}  // namespace TolVoder::Ui
