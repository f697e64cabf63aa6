#include "ListQuery.h"
#include "Database.h"

namespace kovra {

QString LikePrefix(const QString& typed)
{
    return Dialect::escapeLike(typed) + u'%';
}

}  // namespace kovra
