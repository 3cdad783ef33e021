// The private part of the identity proxy, in Qt's private-part chain: the connections to the
// current source and the three slots they call. Uses Qt's private headers.
#pragma once

#include <QtCore/private/qabstractproxymodel_p.h>

#include <QList>
#include <QMetaObject>

#include "ui/models/TolBaseIdentityProxyModel.h"

namespace TolVoder::Ui {

class TolBaseIdentityProxyModelPrivate : public QAbstractProxyModelPrivate {
  Q_DECLARE_PUBLIC(TolBaseIdentityProxyModel)

 public:
  void sourceModelAboutToBeReset();
  void sourceModelReset();
  void sourceHeaderDataChanged(Qt::Orientation orientation, int first, int last);

  QList<QMetaObject::Connection> connections;
};

}  // namespace TolVoder::Ui
