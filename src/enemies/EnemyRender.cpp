// Drawing an enemy: nothing while it waits or is disabled; the green underlay of
// its box when asked for, then its appearance.
#include "enemies/Enemy.h"
#include "enemies/EnemyAppearance.h"
#include "platform/GLEntryPoints.h"

void Enemy::Render()
{
    if (!IsEnabled() || mWaitTimer > 0)
        return;
    if (mShowUnderlayHitbox)
    {
        glTranslatef(0.0f, 0.0f, -0.51f);
        glDisable(GL_TEXTURE_2D);
        glColor4f(0.0f, 0.5f, 0.0f, 1.0f);
        glBegin(GL_QUADS);
        glVertex2f(mBox.left, mBox.top);
        glVertex2f(mBox.right, mBox.top);
        glVertex2f(mBox.right, mBox.bottom);
        glVertex2f(mBox.left, mBox.bottom);
        glEnd();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        glTranslatef(0.0f, 0.0f, 0.51f);
    }
    mAppearance->Render();
}
