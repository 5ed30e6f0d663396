#pragma once

#include <memory>
#include <tuple>
#include <utility>

#include "server/MessagePackObjectBase.h"
#include "server/NotificationOneDto.h"

namespace QM {

// Reply of the notification fetch: position 1 is the notification (absent when nil).
class NotificationOneJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    NotificationOneJson() = default;
    explicit NotificationOneJson(std::shared_ptr<NotificationOneDto> notification)
        : notification(std::move(notification)) {}

    std::shared_ptr<NotificationOneDto> notification;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&NotificationOneJson::error, &NotificationOneJson::notification);
    }
};

}  // namespace QM
