# The settings page's language button steps through the device's language, English, both Chinese scripts,
# German and Spanish; the shown captions follow at once, the choice outlives a restart, and --language
# overrides it for one run without storing anything.
source "$(dirname "$0")/lib.sh"

to_settings="$(start_new_game; read_lines 7; open_settings)"

out=$({
  echo "$to_settings"
  for i in 1 2 3 4 5 6; do
    echo "press SettingWnd onBtnLanguageClicked"
    echo "frames 1"
    echo "text SettingWnd/Text_BtnLanguage"
    echo "text SettingWnd/Text_BtnSave"
    echo "text PageSelectWnd/text_Tittle"
  done
} | play --device-language en-GB 2>/dev/null) || fail "the first run stopped"
expected='"Language: English"
"Save"
"Settings"
"语言：简体中文"
"存档"
"设置"
"語言：繁體中文"
"存檔"
"設定"
"Sprache: Deutsch"
"Speichern"
"Einstellungen"
"Idioma: Español"
"Guardar"
"Ajustes"
"Language: Device"
"Save"
"Settings"'
[ "$out" = "$expected" ] || fail "the captions did not follow the button: $(echo "$out" | tr '\n' ' ')"
grep -qx 'Language=""' "$WORK/data/preferences.ini" || fail "the device's language is not stored as empty"

# Four presses from the device's language: German, kept for the next run.
{
  echo "$to_settings"
  for i in 1 2 3 4; do echo "press SettingWnd onBtnLanguageClicked"; echo "frames 1"; done
} | play >/dev/null 2>&1 || fail "the second run stopped"
grep -qx 'Language="de"' "$WORK/data/preferences.ini" || fail "German is not stored"
echo dump | play 2>/dev/null | grep -q '"languageType":"de"' || fail "the stored German is not used after a restart"
echo dump | play --language zh_tw 2>/dev/null | grep -q '"languageType":"zh_tw"' || fail "--language zh_tw is not used"
echo dump | play --language device --device-language zh-Hans 2>/dev/null | grep -q '"languageType":"zh_cn"' ||
  fail "--language device does not follow the device"
grep -qx 'Language="de"' "$WORK/data/preferences.ini" || fail "--language changed the stored choice"
"$RPG" --headless --language fr --frames 1 2>"$WORK/err" && fail "--language fr was accepted"
grep -q 'language needs zh_cn, zh_tw, en, de, es or device' "$WORK/err" || fail "no reason for a bad --language"
echo OK
