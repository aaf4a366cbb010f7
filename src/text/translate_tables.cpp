// The text tables: one entry per key, in table order, each with the texts in the
// language order en, es, de, fr, ja, ru, pt-BR, it, zh, pl. All entries are
// constant-initialised, so they are ready before any scene object exists.
//
// Translators: keep a trailing space where the English has one (a number or a
// reason follows it), keep "<br>" and the {0}/{1} placeholders.

#include <algorithm>

#include "text/translate.hpp"

namespace gw {

constinit const TextEntry Translate::_loading{
    "Loading ... ",       // en
    "Cargando ... ",      // es
    "Wird geladen ... ",  // de
    "Chargement ... ",    // fr
    "読み込み中 ... ",    // ja
    "Загрузка ... ",      // ru
    "Carregando ... ",    // pt-BR
    "Caricamento ... ",   // it
    "加载中 ... ",        // zh
    "Wczytywanie ... ",   // pl
};
constinit const TextEntry Translate::_loaded{
    "Completed",      // en
    "Completado",     // es
    "Abgeschlossen",  // de
    "Terminé",        // fr
    "完了",           // ja
    "Завершено",      // ru
    "Concluído",      // pt-BR
    "Completato",     // it
    "完成",           // zh
    "Ukończono",      // pl
};
constinit const TextEntry Translate::_menuEquip{
    "Equipment",        // en
    "Equipo",           // es
    "Ausrüstung",       // de
    "Équipement",       // fr
    "装備",             // ja
    "Снаряжение",       // ru
    "Equipamento",      // pt-BR
    "Equipaggiamento",  // it
    "装备",             // zh
    "Ekwipunek",        // pl
};
constinit const TextEntry Translate::_menuSkins{
    "Styles",    // en
    "Estilos",   // es
    "Stile",     // de
    "Tenues",    // fr
    "スタイル",  // ja
    "Стили",     // ru
    "Estilos",   // pt-BR
    "Stili",     // it
    "外观",      // zh
    "Style",     // pl
};
constinit const TextEntry Translate::_menuQuests{
    "Missions",    // en
    "Misiones",    // es
    "Missionen",   // de
    "Missions",    // fr
    "ミッション",  // ja
    "Миссии",      // ru
    "Missões",     // pt-BR
    "Missioni",    // it
    "任务",        // zh
    "Misje",       // pl
};
constinit const TextEntry Translate::_menuOptions{
    "Settings",       // en
    "Ajustes",        // es
    "Einstellungen",  // de
    "Paramètres",     // fr
    "設定",           // ja
    "Настройки",      // ru
    "Configurações",  // pt-BR
    "Impostazioni",   // it
    "设置",           // zh
    "Ustawienia",     // pl
};
constinit const TextEntry Translate::_menuDaily{
    "Tasks",     // en
    "Tareas",    // es
    "Aufgaben",  // de
    "Tâches",    // fr
    "タスク",    // ja
    "Задания",   // ru
    "Tarefas",   // pt-BR
    "Attività",  // it
    "日常任务",  // zh
    "Zadania",   // pl
};
constinit const TextEntry Translate::_menuShop{
    "Shop",      // en
    "Tienda",    // es
    "Shop",      // de
    "Boutique",  // fr
    "ショップ",  // ja
    "Магазин",   // ru
    "Loja",      // pt-BR
    "Negozio",   // it
    "商店",      // zh
    "Sklep",     // pl
};
constinit const TextEntry Translate::_menuPlay{
    "Play",      // en
    "Jugar",     // es
    "Spielen",   // de
    "Jouer",     // fr
    "プレイ",    // ja
    "Играть",    // ru
    "Jogar",     // pt-BR
    "Gioca",     // it
    "开始游戏",  // zh
    "Graj",      // pl
};
constinit const TextEntry Translate::_title{
    "YOU HAVE BEEN DEFEATED",  // en
    "HAS SIDO DERROTADO",      // es
    "DU WURDEST BESIEGT",      // de
    "VOUS AVEZ ÉTÉ VAINCU",    // fr
    "敗北しました",            // ja
    "ВЫ ПОВЕРЖЕНЫ",            // ru
    "VOCÊ FOI DERROTADO",      // pt-BR
    "SEI STATO SCONFITTO",     // it
    "你已被击败",              // zh
    "ZOSTAŁEŚ POKONANY",       // pl
};
constinit const TextEntry Translate::_desc{
    "Do you want to rest in the Hospital or do you prefer to recover immediately?",     // en
    "¿Quieres descansar en el hospital o prefieres recuperarte inmediatamente?",        // es
    "Möchtest du dich im Krankenhaus ausruhen oder dich lieber sofort erholen?",        // de
    "Voulez-vous vous reposer à l'hôpital ou préférez-vous récupérer immédiatement ?",  // fr
    "病院で休みますか？それともすぐに回復しますか？",                                   // ja
    "Хотите отдохнуть в больнице или предпочитаете восстановиться немедленно?",         // ru
    "Você quer descansar no hospital ou prefere se recuperar imediatamente?",           // pt-BR
    "Vuoi riposare in ospedale o preferisci riprenderti subito?",                       // it
    "你想在医院休息，还是立即恢复？",                                                   // zh
    "Chcesz odpocząć w szpitalu, czy wolisz od razu wrócić do sił?",                    // pl
};
constinit const TextEntry Translate::_alertRevive{
    "If you rest in the hospital you will fail your current mission",          // en
    "Si descansas en el hospital, fallarás tu misión actual",                  // es
    "Wenn du dich im Krankenhaus ausruhst, scheitert deine aktuelle Mission",  // de
    "Si vous vous reposez à l'hôpital, votre mission en cours échouera",       // fr
    "病院で休むと、現在のミッションは失敗になります",                          // ja
    "Если вы отдохнёте в больнице, текущая миссия будет провалена",            // ru
    "Se você descansar no hospital, vai falhar na missão atual",               // pt-BR
    "Se riposi in ospedale, fallirai la missione in corso",                    // it
    "如果在医院休息，当前任务将会失败",                                        // zh
    "Jeśli odpoczniesz w szpitalu, obecna misja zakończy się porażką",         // pl
};
constinit const TextEntry Translate::_hospital{
    "Rest in Hospital",          // en
    "Descansar en el hospital",  // es
    "Im Krankenhaus ausruhen",   // de
    "Se reposer à l'hôpital",    // fr
    "病院で休む",                // ja
    "Отдохнуть в больнице",      // ru
    "Descansar no hospital",     // pt-BR
    "Riposa in ospedale",        // it
    "在医院休息",                // zh
    "Odpocznij w szpitalu",      // pl
};
constinit const TextEntry Translate::_revive{
    "Recover",         // en
    "Recuperarse",     // es
    "Erholen",         // de
    "Récupérer",       // fr
    "回復する",        // ja
    "Восстановиться",  // ru
    "Recuperar",       // pt-BR
    "Riprenditi",      // it
    "立即恢复",        // zh
    "Wróć do sił",     // pl
};
constinit const TextEntry Translate::_taskCofre{
    "Find and open a hidden chest around the city",        // en
    "Encuentra y abre un cofre oculto en la ciudad",       // es
    "Finde und öffne eine versteckte Truhe in der Stadt",  // de
    "Trouvez et ouvrez un coffre caché dans la ville",     // fr
    "街のどこかに隠された宝箱を見つけて開けよう",          // ja
    "Найдите и откройте спрятанный сундук в городе",       // ru
    "Encontre e abra um baú escondido pela cidade",        // pt-BR
    "Trova e apri un forziere nascosto in città",          // it
    "在城市中找到并打开一个隐藏的宝箱",                    // zh
    "Znajdź i otwórz ukrytą skrzynię w mieście",           // pl
};
constinit const TextEntry Translate::_taskMission{
    "Complete a mission of type:",            // en
    "Completa una misión de tipo:",           // es
    "Schließe eine Mission dieses Typs ab:",  // de
    "Terminez une mission de type :",         // fr
    "次のタイプのミッションをクリア:",        // ja
    "Выполните миссию типа:",                 // ru
    "Complete uma missão do tipo:",           // pt-BR
    "Completa una missione di tipo:",         // it
    "完成一个以下类型的任务：",               // zh
    "Ukończ misję typu:",                     // pl
};
constinit const TextEntry Translate::_eliminarQuest{
    "Eliminate",    // en
    "Eliminar",     // es
    "Eliminieren",  // de
    "Éliminer",     // fr
    "殲滅",         // ja
    "Устранение",   // ru
    "Eliminar",     // pt-BR
    "Elimina",      // it
    "歼灭",         // zh
    "Eliminacja",   // pl
};
constinit const TextEntry Translate::_recogerQuest{
    "Pick up",     // en
    "Recoger",     // es
    "Einsammeln",  // de
    "Ramassage",   // fr
    "回収",        // ja
    "Сбор",        // ru
    "Coleta",      // pt-BR
    "Raccolta",    // it
    "拾取",        // zh
    "Zbieranie",   // pl
};
constinit const TextEntry Translate::_transporteQuest{
    "Smuggling",     // en
    "Contrabando",   // es
    "Schmuggel",     // de
    "Contrebande",   // fr
    "密輸",          // ja
    "Контрабанда",   // ru
    "Contrabando",   // pt-BR
    "Contrabbando",  // it
    "走私",          // zh
    "Przemyt",       // pl
};
constinit const TextEntry Translate::_carreraQuest{
    "Checkpoints",         // en
    "Puntos de control",   // es
    "Kontrollpunkte",      // de
    "Points de contrôle",  // fr
    "チェックポイント",    // ja
    "Контрольные точки",   // ru
    "Pontos de controle",  // pt-BR
    "Punti di controllo",  // it
    "检查点",              // zh
    "Punkty kontrolne",    // pl
};
constinit const TextEntry Translate::_eliminarDesc{
    "Kill",    // en
    "Mata",    // es
    "Töte",    // de
    "Tuez",    // fr
    "撃破",    // ja
    "Убейте",  // ru
    "Mate",    // pt-BR
    "Uccidi",  // it
    "击杀",    // zh
    "Zabij",   // pl
};
constinit const TextEntry Translate::_recogerDesc{
    "Collect",   // en
    "Recoge",    // es
    "Sammle",    // de
    "Ramassez",  // fr
    "収集",      // ja
    "Соберите",  // ru
    "Colete",    // pt-BR
    "Raccogli",  // it
    "收集",      // zh
    "Zbierz",    // pl
};
constinit const TextEntry Translate::_transporteDesc{
    "Seize the contraband",             // en
    "Incauta el contrabando",           // es
    "Beschlagnahme die Schmuggelware",  // de
    "Saisissez la contrebande",         // fr
    "密輸品を押収せよ",                 // ja
    "Захватите контрабанду",            // ru
    "Apreenda o contrabando",           // pt-BR
    "Sequestra il contrabbando",        // it
    "夺取走私品",                       // zh
    "Przejmij kontrabandę",             // pl
};
constinit const TextEntry Translate::_carreraDesc{
    "Pass through all the check points",         // en
    "Pasa por todos los puntos de control",      // es
    "Passiere alle Kontrollpunkte",              // de
    "Passez par tous les points de contrôle",    // fr
    "すべてのチェックポイントを通過せよ",        // ja
    "Пройдите все контрольные точки",            // ru
    "Passe por todos os pontos de controle",     // pt-BR
    "Attraversa tutti i punti di controllo",     // it
    "通过所有检查点",                            // zh
    "Przejdź przez wszystkie punkty kontrolne",  // pl
};
constinit const TextEntry Translate::_reward{
    "Reward",      // en
    "Recompensa",  // es
    "Belohnung",   // de
    "Récompense",  // fr
    "報酬",        // ja
    "Награда",     // ru
    "Recompensa",  // pt-BR
    "Ricompensa",  // it
    "奖励",        // zh
    "Nagroda",     // pl
};
constinit const TextEntry Translate::_accept{
    "Accept",    // en
    "Aceptar",   // es
    "Annehmen",  // de
    "Accepter",  // fr
    "受ける",    // ja
    "Принять",   // ru
    "Aceitar",   // pt-BR
    "Accetta",   // it
    "接受",      // zh
    "Akceptuj",  // pl
};
constinit const TextEntry Translate::_decline{
    "Decline",     // en
    "Rechazar",    // es
    "Ablehnen",    // de
    "Refuser",     // fr
    "断る",        // ja
    "Отказаться",  // ru
    "Recusar",     // pt-BR
    "Rifiuta",     // it
    "拒绝",        // zh
    "Odrzuć",      // pl
};
constinit const TextEntry Translate::_alertQuest{
    "You will lose the progress of the current mission",   // en
    "Perderás el progreso de la misión actual",            // es
    "Du verlierst den Fortschritt der aktuellen Mission",  // de
    "Vous perdrez la progression de la mission en cours",  // fr
    "現在のミッションの進行状況が失われます",              // ja
    "Прогресс текущей миссии будет потерян",               // ru
    "Você vai perder o progresso da missão atual",         // pt-BR
    "Perderai i progressi della missione in corso",        // it
    "你将失去当前任务的进度",                              // zh
    "Stracisz postęp bieżącej misji",                      // pl
};
constinit const TextEntry Translate::_cancel{
    "Cancel",      // en
    "Cancelar",    // es
    "Abbrechen",   // de
    "Annuler",     // fr
    "キャンセル",  // ja
    "Отмена",      // ru
    "Cancelar",    // pt-BR
    "Annulla",     // it
    "取消",        // zh
    "Anuluj",      // pl
};
constinit const TextEntry Translate::_misionComplete{
    "Mission complete",       // en
    "Misión completada",      // es
    "Mission abgeschlossen",  // de
    "Mission accomplie",      // fr
    "ミッションクリア",       // ja
    "Миссия выполнена",       // ru
    "Missão concluída",       // pt-BR
    "Missione completata",    // it
    "任务完成",               // zh
    "Misja ukończona",        // pl
};
constinit const TextEntry Translate::_claim{
    "Claim",      // en
    "Reclamar",   // es
    "Abholen",    // de
    "Récupérer",  // fr
    "受け取る",   // ja
    "Забрать",    // ru
    "Resgatar",   // pt-BR
    "Riscuoti",   // it
    "领取",       // zh
    "Odbierz",    // pl
};
constinit const TextEntry Translate::_claimDoble{
    "Claim x2!",        // en
    "¡Reclamar x2!",    // es
    "x2 abholen!",      // de
    "Récupérer x2 !",   // fr
    "2倍で受け取る！",  // ja
    "Забрать x2!",      // ru
    "Resgatar x2!",     // pt-BR
    "Riscuoti x2!",     // it
    "双倍领取！",       // zh
    "Odbierz x2!",      // pl
};
constinit const TextEntry Translate::_yourReward{
    "Your reward",        // en
    "Tu recompensa",      // es
    "Deine Belohnung",    // de
    "Votre récompense",   // fr
    "獲得報酬",           // ja
    "Ваша награда",       // ru
    "Sua recompensa",     // pt-BR
    "La tua ricompensa",  // it
    "你的奖励",           // zh
    "Twoja nagroda",      // pl
};
constinit const TextEntry Translate::_questTransTake{
    "Retrieve the contraband",    // en
    "Recupera el contrabando",    // es
    "Hol dir die Schmuggelware",  // de
    "Récupérez la contrebande",   // fr
    "密輸品を回収せよ",           // ja
    "Заберите контрабанду",       // ru
    "Recupere o contrabando",     // pt-BR
    "Recupera il contrabbando",   // it
    "取回走私品",                 // zh
    "Odzyskaj kontrabandę",       // pl
};
constinit const TextEntry Translate::_questTransDeliver{
    "Deliver the contraband",        // en
    "Entrega el contrabando",        // es
    "Liefere die Schmuggelware ab",  // de
    "Livrez la contrebande",         // fr
    "密輸品を届けろ",                // ja
    "Доставьте контрабанду",         // ru
    "Entregue o contrabando",        // pt-BR
    "Consegna il contrabbando",      // it
    "运送走私品",                    // zh
    "Dostarcz kontrabandę",          // pl
};
constinit const TextEntry Translate::_checkPoints{
    "Checkpoints",         // en
    "Puntos de control",   // es
    "Kontrollpunkte",      // de
    "Points de contrôle",  // fr
    "チェックポイント",    // ja
    "Контрольные точки",   // ru
    "Pontos de controle",  // pt-BR
    "Punti di controllo",  // it
    "检查点",              // zh
    "Punkty kontrolne",    // pl
};
constinit const TextEntry Translate::_questFailTitle{
    "Mission Failed",       // en
    "Misión fallida",       // es
    "Mission gescheitert",  // de
    "Mission échouée",      // fr
    "ミッション失敗",       // ja
    "Миссия провалена",     // ru
    "Missão fracassada",    // pt-BR
    "Missione fallita",     // it
    "任务失败",             // zh
    "Misja nieudana",       // pl
};
constinit const TextEntry Translate::_questFailDesc{
    "Time is over",             // en
    "Se acabó el tiempo",       // es
    "Die Zeit ist abgelaufen",  // de
    "Le temps est écoulé",      // fr
    "時間切れ",                 // ja
    "Время вышло",              // ru
    "O tempo acabou",           // pt-BR
    "Tempo scaduto",            // it
    "时间到了",                 // zh
    "Czas minął",               // pl
};
constinit const TextEntry Translate::_addTime{
    "Add more time",         // en
    "Añadir más tiempo",     // es
    "Mehr Zeit hinzufügen",  // de
    "Ajouter du temps",      // fr
    "時間を追加",            // ja
    "Добавить время",        // ru
    "Adicionar mais tempo",  // pt-BR
    "Aggiungi altro tempo",  // it
    "增加时间",              // zh
    "Dodaj więcej czasu",    // pl
};
constinit const TextEntry Translate::_completed{
    "Completed",      // en
    "Completado",     // es
    "Abgeschlossen",  // de
    "Terminé",        // fr
    "完了",           // ja
    "Выполнено",      // ru
    "Concluído",      // pt-BR
    "Completato",     // it
    "已完成",         // zh
    "Ukończono",      // pl
};
constinit const TextEntry Translate::_claimed{
    "You claimed",         // en
    "Has reclamado",       // es
    "Du hast erhalten",    // de
    "Vous avez récupéré",  // fr
    "受け取りました",      // ja
    "Вы получили",         // ru
    "Você resgatou",       // pt-BR
    "Hai riscosso",        // it
    "你已领取",            // zh
    "Odebrano",            // pl
};
constinit const TextEntry Translate::_equipment{
    "Equipment",        // en
    "Equipo",           // es
    "Ausrüstung",       // de
    "Équipement",       // fr
    "装備",             // ja
    "Снаряжение",       // ru
    "Equipamento",      // pt-BR
    "Equipaggiamento",  // it
    "装备",             // zh
    "Ekwipunek",        // pl
};
constinit const TextEntry Translate::_unequip{
    "Remove",   // en
    "Quitar",   // es
    "Ablegen",  // de
    "Retirer",  // fr
    "外す",     // ja
    "Снять",    // ru
    "Remover",  // pt-BR
    "Rimuovi",  // it
    "卸下",     // zh
    "Zdejmij",  // pl
};
constinit const TextEntry Translate::_equip{
    "Equip",        // en
    "Equipar",      // es
    "Ausrüsten",    // de
    "Équiper",      // fr
    "装備する",     // ja
    "Экипировать",  // ru
    "Equipar",      // pt-BR
    "Equipaggia",   // it
    "装备",         // zh
    "Załóż",        // pl
};
constinit const TextEntry Translate::_equiped{
    "Equipped",      // en
    "Equipado",      // es
    "Ausgerüstet",   // de
    "Équipé",        // fr
    "装備中",        // ja
    "Экипировано",   // ru
    "Equipado",      // pt-BR
    "Equipaggiato",  // it
    "已装备",        // zh
    "Założone",      // pl
};
constinit const TextEntry Translate::_ammoCounter{
    "Ammo",       // en
    "Munición",   // es
    "Munition",   // de
    "Munitions",  // fr
    "弾薬",       // ja
    "Патроны",    // ru
    "Munição",    // pt-BR
    "Munizioni",  // it
    "弹药",       // zh
    "Amunicja",   // pl
};
constinit const TextEntry Translate::_teleportButton{
    "Return to Home",          // en
    "Volver a la base",        // es
    "Zur Basis zurückkehren",  // de
    "Retourner à la base",     // fr
    "拠点に戻る",              // ja
    "Вернуться на базу",       // ru
    "Voltar para a base",      // pt-BR
    "Torna alla base",         // it
    "返回基地",                // zh
    "Wróć do bazy",            // pl
};
constinit const TextEntry Translate::_fxStr{
    "Sound Effects",      // en
    "Efectos de sonido",  // es
    "Soundeffekte",       // de
    "Effets sonores",     // fr
    "効果音",             // ja
    "Звуковые эффекты",   // ru
    "Efeitos sonoros",    // pt-BR
    "Effetti sonori",     // it
    "音效",               // zh
    "Efekty dźwiękowe",   // pl
};
constinit const TextEntry Translate::_bgmStr{
    "Music Volume",          // en
    "Volumen de la música",  // es
    "Musiklautstärke",       // de
    "Volume de la musique",  // fr
    "音楽の音量",            // ja
    "Громкость музыки",      // ru
    "Volume da música",      // pt-BR
    "Volume della musica",   // it
    "音乐音量",              // zh
    "Głośność muzyki",       // pl
};
constinit const TextEntry Translate::_camviewStr{
    "View Distance",         // en
    "Distancia de visión",   // es
    "Sichtweite",            // de
    "Distance d'affichage",  // fr
    "描画距離",              // ja
    "Дальность обзора",      // ru
    "Distância de visão",    // pt-BR
    "Distanza visiva",       // it
    "视野距离",              // zh
    "Zasięg widzenia",       // pl
};
constinit const TextEntry Translate::_camsensStr{
    "Camera Sensitivity",            // en
    "Sensibilidad de la cámara",     // es
    "Kameraempfindlichkeit",         // de
    "Sensibilité de la caméra",      // fr
    "カメラ感度",                    // ja
    "Чувствительность камеры",       // ru
    "Sensibilidade da câmera",       // pt-BR
    "Sensibilità della telecamera",  // it
    "镜头灵敏度",                    // zh
    "Czułość kamery",                // pl
};
constinit const TextEntry Translate::_aimsensStr{
    "Aim Sensitivity",           // en
    "Sensibilidad de apuntado",  // es
    "Zielempfindlichkeit",       // de
    "Sensibilité de visée",      // fr
    "エイム感度",                // ja
    "Чувствительность прицела",  // ru
    "Sensibilidade da mira",     // pt-BR
    "Sensibilità di mira",       // it
    "瞄准灵敏度",                // zh
    "Czułość celowania",         // pl
};
constinit const TextEntry Translate::_muted{
    "Muted",       // en
    "Silenciado",  // es
    "Stumm",       // de
    "Muet",        // fr
    "ミュート",    // ja
    "Без звука",   // ru
    "Mudo",        // pt-BR
    "Muto",        // it
    "静音",        // zh
    "Wyciszono",   // pl
};
constinit const TextEntry Translate::_camDistNear{
    "Near",    // en
    "Cerca",   // es
    "Nah",     // de
    "Proche",  // fr
    "近い",    // ja
    "Близко",  // ru
    "Perto",   // pt-BR
    "Vicina",  // it
    "近",      // zh
    "Blisko",  // pl
};
constinit const TextEntry Translate::_camDistAvg{
    "Average",  // en
    "Media",    // es
    "Mittel",   // de
    "Moyenne",  // fr
    "普通",     // ja
    "Средне",   // ru
    "Média",    // pt-BR
    "Media",    // it
    "中等",     // zh
    "Średnio",  // pl
};
constinit const TextEntry Translate::_camDistLong{
    "Far",      // en
    "Lejos",    // es
    "Weit",     // de
    "Loin",     // fr
    "遠い",     // ja
    "Далеко",   // ru
    "Longe",    // pt-BR
    "Lontana",  // it
    "远",       // zh
    "Daleko",   // pl
};
constinit const TextEntry Translate::_camDistHighest{
    "Very Far",       // en
    "Muy lejos",      // es
    "Sehr weit",      // de
    "Très loin",      // fr
    "とても遠い",     // ja
    "Очень далеко",   // ru
    "Muito longe",    // pt-BR
    "Molto lontana",  // it
    "非常远",         // zh
    "Bardzo daleko",  // pl
};
constinit const TextEntry Translate::_ClaimTable{
    "You obtained:",       // en
    "Has obtenido:",       // es
    "Du hast erhalten:",   // de
    "Vous avez obtenu :",  // fr
    "獲得したもの:",       // ja
    "Вы получили:",        // ru
    "Você obteve:",        // pt-BR
    "Hai ottenuto:",       // it
    "你获得了：",          // zh
    "Otrzymano:",          // pl
};
constinit const TextEntry Translate::_orbTable{
    "Orb Generator",        // en
    "Generador de orbes",   // es
    "Kugelgenerator",       // de
    "Générateur d'orbes",   // fr
    "オーブ生成装置",       // ja
    "Генератор сфер",       // ru
    "Gerador de orbes",     // pt-BR
    "Generatore di sfere",  // it
    "宝珠生成器",           // zh
    "Generator kul",        // pl
};
constinit const TextEntry Translate::_dinerosTable{
    "Planning Table",            // en
    "Mesa de planificación",     // es
    "Planungstisch",             // de
    "Table de planification",    // fr
    "計画テーブル",              // ja
    "Стол планирования",         // ru
    "Mesa de planejamento",      // pt-BR
    "Tavolo di pianificazione",  // it
    "策划桌",                    // zh
    "Stół planowania",           // pl
};
constinit const TextEntry Translate::_workbench{
    "Workbench:",         // en
    "Banco de trabajo:",  // es
    "Werkbank:",          // de
    "Établi :",           // fr
    "作業台:",            // ja
    "Верстак:",           // ru
    "Bancada:",           // pt-BR
    "Banco da lavoro:",   // it
    "工作台：",           // zh
    "Warsztat:",          // pl
};
constinit const TextEntry Translate::_pistol{
    "Pistol Ammo",            // en
    "Munición de pistola",    // es
    "Pistolenmunition",       // de
    "Munitions de pistolet",  // fr
    "ピストルの弾薬",         // ja
    "Патроны для пистолета",  // ru
    "Munição de pistola",     // pt-BR
    "Munizioni per pistola",  // it
    "手枪弹药",               // zh
    "Amunicja do pistoletu",  // pl
};
constinit const TextEntry Translate::_smg{
    "SMG Ammo",                    // en
    "Munición de subfusil",        // es
    "MP-Munition",                 // de
    "Munitions de mitraillette",   // fr
    "SMGの弾薬",                   // ja
    "Патроны для ПП",              // ru
    "Munição de submetralhadora",  // pt-BR
    "Munizioni per mitraglietta",  // it
    "冲锋枪弹药",                  // zh
    "Amunicja do PM",              // pl
};
constinit const TextEntry Translate::_rifle{
    "Rifle Ammo",            // en
    "Munición de rifle",     // es
    "Gewehrmunition",        // de
    "Munitions de fusil",    // fr
    "ライフルの弾薬",        // ja
    "Патроны для винтовки",  // ru
    "Munição de rifle",      // pt-BR
    "Munizioni per fucile",  // it
    "步枪弹药",              // zh
    "Amunicja do karabinu",  // pl
};
constinit const TextEntry Translate::_shotgun{
    "Shotgun Ammo",                  // en
    "Munición de escopeta",          // es
    "Schrotflintenmunition",         // de
    "Munitions de fusil à pompe",    // fr
    "ショットガンの弾薬",            // ja
    "Патроны для дробовика",         // ru
    "Munição de espingarda",         // pt-BR
    "Munizioni per fucile a pompa",  // it
    "霰弹枪弹药",                    // zh
    "Amunicja do strzelby",          // pl
};
constinit const TextEntry Translate::_sniper{
    "Sniper Ammo",                         // en
    "Munición de francotirador",           // es
    "Scharfschützenmunition",              // de
    "Munitions de fusil de précision",     // fr
    "スナイパーライフルの弾薬",            // ja
    "Патроны для снайперской винтовки",    // ru
    "Munição de fuzil de precisão",        // pt-BR
    "Munizioni per fucile di precisione",  // it
    "狙击枪弹药",                          // zh
    "Amunicja snajperska",                 // pl
};
constinit const TextEntry Translate::_rocket{
    "Rockets",     // en
    "Cohetes",     // es
    "Raketen",     // de
    "Roquettes",   // fr
    "ロケット弾",  // ja
    "Ракеты",      // ru
    "Foguetes",    // pt-BR
    "Razzi",       // it
    "火箭弹",      // zh
    "Rakiety",     // pl
};
constinit const TextEntry Translate::_unlockProduction{
    "Produces",    // en
    "Produce",     // es
    "Produziert",  // de
    "Produit",     // fr
    "生産物",      // ja
    "Производит",  // ru
    "Produz",      // pt-BR
    "Produce",     // it
    "产出",        // zh
    "Produkuje",   // pl
};
constinit const TextEntry Translate::_unlockCost{
    "Cost",       // en
    "Coste",      // es
    "Kosten",     // de
    "Coût",       // fr
    "コスト",     // ja
    "Стоимость",  // ru
    "Custo",      // pt-BR
    "Costo",      // it
    "费用",       // zh
    "Koszt",      // pl
};
constinit const TextEntry Translate::_unlock{
    "Purchase",  // en
    "Comprar",   // es
    "Kaufen",    // de
    "Acheter",   // fr
    "購入",      // ja
    "Купить",    // ru
    "Comprar",   // pt-BR
    "Acquista",  // it
    "购买",      // zh
    "Kup",       // pl
};
constinit const TextEntry Translate::_production{
    "Producing...",         // en
    "Produciendo...",       // es
    "Produktion läuft...",  // de
    "Production...",        // fr
    "生産中...",            // ja
    "Производство...",      // ru
    "Produzindo...",        // pt-BR
    "In produzione...",     // it
    "生产中...",            // zh
    "Produkcja...",         // pl
};
constinit const TextEntry Translate::_collect{
    "Collect",     // en
    "Recoger",     // es
    "Einsammeln",  // de
    "Récolter",    // fr
    "回収",        // ja
    "Собрать",     // ru
    "Coletar",     // pt-BR
    "Raccogli",    // it
    "收取",        // zh
    "Odbierz",     // pl
};
constinit const TextEntry Translate::_nextTier{
    "Next tier: ",           // en
    "Siguiente nivel: ",     // es
    "Nächste Stufe: ",       // de
    "Niveau suivant : ",     // fr
    "次の段階: ",            // ja
    "Следующий уровень: ",   // ru
    "Próximo nível: ",       // pt-BR
    "Livello successivo: ",  // it
    "下一级: ",              // zh
    "Następny poziom: ",     // pl
};
constinit const TextEntry Translate::_upgrade{
    "Upgrade",         // en
    "Mejorar",         // es
    "Verbessern",      // de
    "Améliorer",       // fr
    "アップグレード",  // ja
    "Улучшить",        // ru
    "Melhorar",        // pt-BR
    "Potenzia",        // it
    "升级",            // zh
    "Ulepsz",          // pl
};
constinit const TextEntry Translate::_remaining{
    "Remaining",    // en
    "Restante",     // es
    "Verbleibend",  // de
    "Restant",      // fr
    "残り時間",     // ja
    "Осталось",     // ru
    "Restante",     // pt-BR
    "Rimanente",    // it
    "剩余",         // zh
    "Pozostało",    // pl
};
constinit const TextEntry Translate::_finish{
    "Finish now",           // en
    "Terminar ahora",       // es
    "Jetzt abschließen",    // de
    "Terminer maintenant",  // fr
    "今すぐ完了",           // ja
    "Завершить сейчас",     // ru
    "Concluir agora",       // pt-BR
    "Completa ora",         // it
    "立即完成",             // zh
    "Zakończ teraz",        // pl
};
constinit const TextEntry Translate::_reduceTime{
    "Reduce time",       // en
    "Reducir tiempo",    // es
    "Zeit verkürzen",    // de
    "Réduire le temps",  // fr
    "時間を短縮",        // ja
    "Сократить время",   // ru
    "Reduzir tempo",     // pt-BR
    "Riduci tempo",      // it
    "缩短时间",          // zh
    "Skróć czas",        // pl
};
constinit const TextEntry Translate::_exitGame{
    "Quit Game",        // en
    "Salir del juego",  // es
    "Spiel beenden",    // de
    "Quitter le jeu",   // fr
    "ゲームを終了",     // ja
    "Выйти из игры",    // ru
    "Sair do jogo",     // pt-BR
    "Esci dal gioco",   // it
    "退出游戏",         // zh
    "Wyjdź z gry",      // pl
};
constinit const TextEntry Translate::_continueGame{
    "Continue Playing",    // en
    "Seguir jugando",      // es
    "Weiterspielen",       // de
    "Continuer à jouer",   // fr
    "プレイを続ける",      // ja
    "Продолжить игру",     // ru
    "Continuar jogando",   // pt-BR
    "Continua a giocare",  // it
    "继续游戏",            // zh
    "Graj dalej",          // pl
};
constinit const TextEntry Translate::_cannotTp{
    "You can not teleport to home: ",                   // en
    "No puedes teletransportarte a la base: ",          // es
    "Du kannst dich nicht zur Basis teleportieren: ",   // de
    "Vous ne pouvez pas vous téléporter à la base : ",  // fr
    "拠点にテレポートできません: ",                     // ja
    "Нельзя телепортироваться на базу: ",               // ru
    "Você não pode se teletransportar para a base: ",   // pt-BR
    "Non puoi teletrasportarti alla base: ",            // it
    "无法传送回基地: ",                                 // zh
    "Nie możesz teleportować się do bazy: ",            // pl
};
constinit const TextEntry Translate::_reasonGrounded{
    "You are not grounded",           // en
    "No estás en el suelo",           // es
    "Du stehst nicht auf dem Boden",  // de
    "Vous n'êtes pas au sol",         // fr
    "地面に立っていません",           // ja
    "Вы не на земле",                 // ru
    "Você não está no chão",          // pt-BR
    "Non sei a terra",                // it
    "你不在地面上",                   // zh
    "Nie stoisz na ziemi",            // pl
};
constinit const TextEntry Translate::_reasonDriving{
    "You are driving",                 // en
    "Estás conduciendo",               // es
    "Du fährst gerade",                // de
    "Vous êtes en train de conduire",  // fr
    "運転中です",                      // ja
    "Вы за рулём",                     // ru
    "Você está dirigindo",             // pt-BR
    "Stai guidando",                   // it
    "你正在驾驶",                      // zh
    "Prowadzisz pojazd",               // pl
};
constinit const TextEntry Translate::_reasonWanted{
    "You are wanted",             // en
    "Te están buscando",          // es
    "Du wirst gesucht",           // de
    "Vous êtes recherché",        // fr
    "指名手配中です",             // ja
    "Вас разыскивают",            // ru
    "Você está sendo procurado",  // pt-BR
    "Sei ricercato",              // it
    "你正被通缉",                 // zh
    "Jesteś poszukiwany",         // pl
};
constinit const TextEntry Translate::_lootedCommonChest{
    "You've found a chest",         // en
    "Has encontrado un cofre",      // es
    "Du hast eine Truhe gefunden",  // de
    "Vous avez trouvé un coffre",   // fr
    "宝箱を見つけた",               // ja
    "Вы нашли сундук",              // ru
    "Você encontrou um baú",        // pt-BR
    "Hai trovato un forziere",      // it
    "你找到了一个宝箱",             // zh
    "Znalazłeś skrzynię",           // pl
};
constinit const TextEntry Translate::_lootedRareChest{
    "You've found a rare chest",            // en
    "Has encontrado un cofre raro",         // es
    "Du hast eine seltene Truhe gefunden",  // de
    "Vous avez trouvé un coffre rare",      // fr
    "レアな宝箱を見つけた",                 // ja
    "Вы нашли редкий сундук",               // ru
    "Você encontrou um baú raro",           // pt-BR
    "Hai trovato un forziere raro",         // it
    "你找到了一个稀有宝箱",                 // zh
    "Znalazłeś rzadką skrzynię",            // pl
};
constinit const TextEntry Translate::_lootedEpicChest{
    "You've found an EPIC chest!",           // en
    "¡Has encontrado un cofre ÉPICO!",       // es
    "Du hast eine EPISCHE Truhe gefunden!",  // de
    "Vous avez trouvé un coffre ÉPIQUE !",   // fr
    "エピックな宝箱を見つけた！",            // ja
    "Вы нашли ЭПИЧЕСКИЙ сундук!",            // ru
    "Você encontrou um baú ÉPICO!",          // pt-BR
    "Hai trovato un forziere EPICO!",        // it
    "你找到了一个史诗宝箱！",                // zh
    "Znalazłeś EPICKĄ skrzynię!",            // pl
};
constinit const TextEntry Translate::_viewAd{
    "Watch video",        // en
    "Ver vídeo",          // es
    "Video ansehen",      // de
    "Regarder la vidéo",  // fr
    "動画を見る",         // ja
    "Смотреть видео",     // ru
    "Assistir vídeo",     // pt-BR
    "Guarda il video",    // it
    "观看视频",           // zh
    "Obejrzyj wideo",     // pl
};
constinit const TextEntry Translate::_remainingResetTime{
    "Rewards will be reset in {0} hours {1} minutes",                     // en
    "Las recompensas se reiniciarán en {0} horas {1} minutos",            // es
    "Belohnungen werden in {0} Stunden {1} Minuten zurückgesetzt",        // de
    "Les récompenses seront réinitialisées dans {0} heures {1} minutes",  // fr
    "報酬は{0}時間{1}分後にリセットされます",                             // ja
    "Награды обновятся через {0} ч {1} мин",                              // ru
    "As recompensas serão reiniciadas em {0} horas {1} minutos",          // pt-BR
    "Le ricompense si azzereranno tra {0} ore {1} minuti",                // it
    "奖励将在{0}小时{1}分钟后重置",                                       // zh
    "Nagrody zostaną zresetowane za {0} godz. {1} min",                   // pl
};
constinit const TextEntry Translate::_plusShop{
    "+",  // en
    "+",  // es
    "+",  // de
    "+",  // fr
    "+",  // ja
    "+",  // ru
    "+",  // pt-BR
    "+",  // it
    "+",  // zh
    "+",  // pl
};
constinit const TextEntry Translate::_bestShop{
    "THE BEST",     // en
    "EL MEJOR",     // es
    "DAS BESTE",    // de
    "LE MEILLEUR",  // fr
    "最もお得",     // ja
    "ЛУЧШЕЕ",       // ru
    "O MELHOR",     // pt-BR
    "IL MIGLIORE",  // it
    "最超值",       // zh
    "NAJLEPSZY",    // pl
};
constinit const TextEntry Translate::_bonusShop{
    "% Bonus!",            // en
    "% de bonificación",   // es
    "% Bonus obendrauf!",  // de
    "% de bonus !",        // fr
    "%ボーナス！",         // ja
    "% бонус!",            // ru
    "% de bônus!",         // pt-BR
    "% di bonus!",         // it
    "%奖励！",             // zh
    "% bonusu!",           // pl
};
constinit const TextEntry Translate::_extraShop{
    "% Extra!",          // en
    "% adicional",       // es
    "% mehr!",           // de
    "% en plus !",       // fr
    "%増量！",           // ja
    "% дополнительно!",  // ru
    "% a mais!",         // pt-BR
    "% in più!",         // it
    "%额外赠送！",       // zh
    "% więcej!",         // pl
};
constinit const TextEntry Translate::_shopMenu_orb{
    "Orbs",    // en
    "Orbes",   // es
    "Kugeln",  // de
    "Orbes",   // fr
    "オーブ",  // ja
    "Сферы",   // ru
    "Orbes",   // pt-BR
    "Sfere",   // it
    "宝珠",    // zh
    "Kule",    // pl
};
constinit const TextEntry Translate::_shopMenu_packs{
    "Shards",      // en
    "Fragmentos",  // es
    "Splitter",    // de
    "Éclats",      // fr
    "かけら",      // ja
    "Осколки",     // ru
    "Fragmentos",  // pt-BR
    "Frammenti",   // it
    "碎片",        // zh
    "Odłamki",     // pl
};
constinit const TextEntry Translate::_shopMenu_free{
    "Free (Daily)",           // en
    "Gratis (diario)",        // es
    "Gratis (täglich)",       // de
    "Gratuit (quotidien)",    // fr
    "無料（デイリー）",       // ja
    "Бесплатно (ежедневно)",  // ru
    "Grátis (diário)",        // pt-BR
    "Gratis (giornaliero)",   // it
    "免费（每日）",           // zh
    "Za darmo (codziennie)",  // pl
};
constinit const TextEntry Translate::_bonusHealth{
    "Max Health",           // en
    "Salud máxima",         // es
    "Maximale Gesundheit",  // de
    "Santé max.",           // fr
    "最大体力",             // ja
    "Макс. здоровье",       // ru
    "Vida máxima",          // pt-BR
    "Salute massima",       // it
    "最大生命值",           // zh
    "Maks. zdrowie",        // pl
};
constinit const TextEntry Translate::_bonusMelee{
    "Melee Weapon",          // en
    "Arma cuerpo a cuerpo",  // es
    "Nahkampfwaffe",         // de
    "Arme de mêlée",         // fr
    "近接武器",              // ja
    "Оружие ближнего боя",   // ru
    "Arma corpo a corpo",    // pt-BR
    "Arma da mischia",       // it
    "近战武器",              // zh
    "Broń do walki wręcz",   // pl
};
constinit const TextEntry Translate::_bonusPistol{
    "Pistol",    // en
    "Pistola",   // es
    "Pistole",   // de
    "Pistolet",  // fr
    "ピストル",  // ja
    "Пистолет",  // ru
    "Pistola",   // pt-BR
    "Pistola",   // it
    "手枪",      // zh
    "Pistolet",  // pl
};
constinit const TextEntry Translate::_bonusSMG{
    "SMG",                 // en
    "Subfusil",            // es
    "Maschinenpistole",    // de
    "Mitraillette",        // fr
    "サブマシンガン",      // ja
    "Пистолет-пулемёт",    // ru
    "Submetralhadora",     // pt-BR
    "Mitraglietta",        // it
    "冲锋枪",              // zh
    "Pistolet maszynowy",  // pl
};
constinit const TextEntry Translate::_bonusAssault{
    "Assault Rifle",       // en
    "Fusil de asalto",     // es
    "Sturmgewehr",         // de
    "Fusil d'assaut",      // fr
    "アサルトライフル",    // ja
    "Штурмовая винтовка",  // ru
    "Fuzil de assalto",    // pt-BR
    "Fucile d'assalto",    // it
    "突击步枪",            // zh
    "Karabin szturmowy",   // pl
};
constinit const TextEntry Translate::_bonusMinigun{
    "Minigun",            // en
    "Ametralladora",      // es
    "Maschinengewehr",    // de
    "Mitrailleuse",       // fr
    "ミニガン",           // ja
    "Миниган",            // ru
    "Metralhadora",       // pt-BR
    "Mitragliatrice",     // it
    "加特林机枪",         // zh
    "Karabin maszynowy",  // pl
};
constinit const TextEntry Translate::_bonusShotgun{
    "Shotgun",         // en
    "Escopeta",        // es
    "Schrotflinte",    // de
    "Fusil à pompe",   // fr
    "ショットガン",    // ja
    "Дробовик",        // ru
    "Espingarda",      // pt-BR
    "Fucile a pompa",  // it
    "霰弹枪",          // zh
    "Strzelba",        // pl
};
constinit const TextEntry Translate::_bonusSniper{
    "Sniper",                // en
    "Francotirador",         // es
    "Scharfschützengewehr",  // de
    "Fusil de précision",    // fr
    "スナイパーライフル",    // ja
    "Снайперская винтовка",  // ru
    "Fuzil de precisão",     // pt-BR
    "Fucile di precisione",  // it
    "狙击枪",                // zh
    "Karabin snajperski",    // pl
};
constinit const TextEntry Translate::_bonusRocket{
    "Rocket Launcher",     // en
    "Lanzacohetes",        // es
    "Raketenwerfer",       // de
    "Lance-roquettes",     // fr
    "ロケットランチャー",  // ja
    "Ракетомёт",           // ru
    "Lança-foguetes",      // pt-BR
    "Lanciarazzi",         // it
    "火箭筒",              // zh
    "Wyrzutnia rakiet",    // pl
};
constinit const TextEntry Translate::_bonusUnlock{
    "Unlocking Bonus",              // en
    "Bonificación al desbloquear",  // es
    "Freischaltbonus",              // de
    "Bonus de déblocage",           // fr
    "解放ボーナス",                 // ja
    "Бонус за открытие",            // ru
    "Bônus de desbloqueio",         // pt-BR
    "Bonus di sblocco",             // it
    "解锁奖励",                     // zh
    "Bonus za odblokowanie",        // pl
};
constinit const TextEntry Translate::_bonusCurrent{
    "Current Bonus",        // en
    "Bonificación actual",  // es
    "Aktueller Bonus",      // de
    "Bonus actuel",         // fr
    "現在のボーナス",       // ja
    "Текущий бонус",        // ru
    "Bônus atual",          // pt-BR
    "Bonus attuale",        // it
    "当前加成",             // zh
    "Obecny bonus",         // pl
};
constinit const TextEntry Translate::_bonusMaxed{
    "Max Bonus",            // en
    "Bonificación máxima",  // es
    "Maximaler Bonus",      // de
    "Bonus max.",           // fr
    "最大ボーナス",         // ja
    "Макс. бонус",          // ru
    "Bônus máximo",         // pt-BR
    "Bonus massimo",        // it
    "最大加成",             // zh
    "Maks. bonus",          // pl
};
constinit const TextEntry Translate::_healthDead{
    "Dead",    // en
    "Muerto",  // es
    "Tot",     // de
    "Mort",    // fr
    "死亡",    // ja
    "Мёртв",   // ru
    "Morto",   // pt-BR
    "Morto",   // it
    "死亡",    // zh
    "Martwy",  // pl
};
constinit const TextEntry Translate::_ratingPanelTitle{
    "Rate us!",            // en
    "¡Valóranos!",         // es
    "Bewerte uns!",        // de
    "Notez-nous !",        // fr
    "評価してください！",  // ja
    "Оцените нас!",        // ru
    "Avalie-nos!",         // pt-BR
    "Valutaci!",           // it
    "给我们评分！",        // zh
    "Oceń nas!",           // pl
};
constinit const TextEntry
    Translate::
        _ratingPanelDescription{
            "If you enjoy playing this app, please take a moment to rate it<br> Thank you for your "
            "support!",  // en
            "Si te gusta jugar a esta app, tómate un momento para valorarla<br> ¡Gracias por tu "
            "apoyo!",  // es
            "Wenn dir diese App gefällt, nimm dir bitte kurz Zeit, um sie zu bewerten<br> Danke "
            "für deine Unterstützung!",  // de
            "Si vous aimez jouer à cette application, prenez un instant pour la noter<br> Merci "
            "pour votre soutien !",  // fr
            "このアプリを楽しんでいただけたら、ぜひ評価をお願いします<br> "
            "ご支援ありがとうございます！",  // ja
            "Если вам нравится это приложение, пожалуйста, найдите минутку, чтобы оценить его<br> "
            "Спасибо за вашу поддержку!",  // ru
            "Se você gosta de jogar este app, reserve um momento para avaliá-lo<br> Obrigado pelo "
            "seu apoio!",  // pt-BR
            "Se ti piace giocare con questa app, dedica un momento a valutarla<br> Grazie per il "
            "tuo supporto!",                                                // it
            "如果你喜欢这款应用，请花一点时间为它评分<br> 感谢你的支持！",  // zh
            "Jeśli podoba ci się ta aplikacja, poświęć chwilę, aby ją ocenić<br> Dziękujemy za "
            "wsparcie!",  // pl
        };
constinit const TextEntry Translate::_ratingPanelRateNow{
    "Rate Now",          // en
    "Valorar ahora",     // es
    "Jetzt bewerten",    // de
    "Noter maintenant",  // fr
    "今すぐ評価",        // ja
    "Оценить сейчас",    // ru
    "Avaliar agora",     // pt-BR
    "Valuta ora",        // it
    "立即评分",          // zh
    "Oceń teraz",        // pl
};
constinit const TextEntry Translate::_ratingPanelRateLater{
    "Rate Later",         // en
    "Valorar más tarde",  // es
    "Später bewerten",    // de
    "Noter plus tard",    // fr
    "後で評価",           // ja
    "Оценить позже",      // ru
    "Avaliar depois",     // pt-BR
    "Valuta più tardi",   // it
    "稍后评分",           // zh
    "Oceń później",       // pl
};
constinit const TextEntry Translate::_garage_Title{
    "Garage",    // en
    "Garaje",    // es
    "Garage",    // de
    "Garage",    // fr
    "ガレージ",  // ja
    "Гараж",     // ru
    "Garagem",   // pt-BR
    "Garage",    // it
    "车库",      // zh
    "Garaż",     // pl
};
constinit const TextEntry Translate::_garage_Select{
    "Select Car",          // en
    "Seleccionar coche",   // es
    "Auto wählen",         // de
    "Choisir la voiture",  // fr
    "車を選択",            // ja
    "Выбрать машину",      // ru
    "Selecionar carro",    // pt-BR
    "Seleziona auto",      // it
    "选择车辆",            // zh
    "Wybierz samochód",    // pl
};
constinit const TextEntry Translate::_garage_carColor{
    "Change color",        // en
    "Cambiar color",       // es
    "Farbe ändern",        // de
    "Changer de couleur",  // fr
    "色を変更",            // ja
    "Изменить цвет",       // ru
    "Mudar cor",           // pt-BR
    "Cambia colore",       // it
    "更改颜色",            // zh
    "Zmień kolor",         // pl
};
constinit const TextEntry Translate::_garage_selectColor{
    "Select Color",        // en
    "Seleccionar color",   // es
    "Farbe wählen",        // de
    "Choisir la couleur",  // fr
    "色を選択",            // ja
    "Выбрать цвет",        // ru
    "Selecionar cor",      // pt-BR
    "Seleziona colore",    // it
    "选择颜色",            // zh
    "Wybierz kolor",       // pl
};
constinit const TextEntry Translate::_garage_randomColor{
    "Random",     // en
    "Aleatorio",  // es
    "Zufällig",   // de
    "Aléatoire",  // fr
    "ランダム",   // ja
    "Случайный",  // ru
    "Aleatória",  // pt-BR
    "Casuale",    // it
    "随机",       // zh
    "Losowy",     // pl
};

namespace {

constinit const Translate::Key kKeys[] = {
    {"_loading", &Translate::_loading},
    {"_loaded", &Translate::_loaded},
    {"_menuEquip", &Translate::_menuEquip},
    {"_menuSkins", &Translate::_menuSkins},
    {"_menuQuests", &Translate::_menuQuests},
    {"_menuOptions", &Translate::_menuOptions},
    {"_menuDaily", &Translate::_menuDaily},
    {"_menuShop", &Translate::_menuShop},
    {"_menuPlay", &Translate::_menuPlay},
    {"_title", &Translate::_title},
    {"_desc", &Translate::_desc},
    {"_alertRevive", &Translate::_alertRevive},
    {"_hospital", &Translate::_hospital},
    {"_revive", &Translate::_revive},
    {"_taskCofre", &Translate::_taskCofre},
    {"_taskMission", &Translate::_taskMission},
    {"_eliminarQuest", &Translate::_eliminarQuest},
    {"_recogerQuest", &Translate::_recogerQuest},
    {"_transporteQuest", &Translate::_transporteQuest},
    {"_carreraQuest", &Translate::_carreraQuest},
    {"_eliminarDesc", &Translate::_eliminarDesc},
    {"_recogerDesc", &Translate::_recogerDesc},
    {"_transporteDesc", &Translate::_transporteDesc},
    {"_carreraDesc", &Translate::_carreraDesc},
    {"_reward", &Translate::_reward},
    {"_accept", &Translate::_accept},
    {"_decline", &Translate::_decline},
    {"_alertQuest", &Translate::_alertQuest},
    {"_cancel", &Translate::_cancel},
    {"_misionComplete", &Translate::_misionComplete},
    {"_claim", &Translate::_claim},
    {"_claimDoble", &Translate::_claimDoble},
    {"_yourReward", &Translate::_yourReward},
    {"_questTransTake", &Translate::_questTransTake},
    {"_questTransDeliver", &Translate::_questTransDeliver},
    {"_checkPoints", &Translate::_checkPoints},
    {"_questFailTitle", &Translate::_questFailTitle},
    {"_questFailDesc", &Translate::_questFailDesc},
    {"_addTime", &Translate::_addTime},
    {"_completed", &Translate::_completed},
    {"_claimed", &Translate::_claimed},
    {"_equipment", &Translate::_equipment},
    {"_unequip", &Translate::_unequip},
    {"_equip", &Translate::_equip},
    {"_equiped", &Translate::_equiped},
    {"_ammoCounter", &Translate::_ammoCounter},
    {"_teleportButton", &Translate::_teleportButton},
    {"_fxStr", &Translate::_fxStr},
    {"_bgmStr", &Translate::_bgmStr},
    {"_camviewStr", &Translate::_camviewStr},
    {"_camsensStr", &Translate::_camsensStr},
    {"_aimsensStr", &Translate::_aimsensStr},
    {"_muted", &Translate::_muted},
    {"_camDistNear", &Translate::_camDistNear},
    {"_camDistAvg", &Translate::_camDistAvg},
    {"_camDistLong", &Translate::_camDistLong},
    {"_camDistHighest", &Translate::_camDistHighest},
    {"_ClaimTable", &Translate::_ClaimTable},
    {"_orbTable", &Translate::_orbTable},
    {"_dinerosTable", &Translate::_dinerosTable},
    {"_workbench", &Translate::_workbench},
    {"_pistol", &Translate::_pistol},
    {"_smg", &Translate::_smg},
    {"_rifle", &Translate::_rifle},
    {"_shotgun", &Translate::_shotgun},
    {"_sniper", &Translate::_sniper},
    {"_rocket", &Translate::_rocket},
    {"_unlockProduction", &Translate::_unlockProduction},
    {"_unlockCost", &Translate::_unlockCost},
    {"_unlock", &Translate::_unlock},
    {"_production", &Translate::_production},
    {"_collect", &Translate::_collect},
    {"_nextTier", &Translate::_nextTier},
    {"_upgrade", &Translate::_upgrade},
    {"_remaining", &Translate::_remaining},
    {"_finish", &Translate::_finish},
    {"_reduceTime", &Translate::_reduceTime},
    {"_exitGame", &Translate::_exitGame},
    {"_continueGame", &Translate::_continueGame},
    {"_cannotTp", &Translate::_cannotTp},
    {"_reasonGrounded", &Translate::_reasonGrounded},
    {"_reasonDriving", &Translate::_reasonDriving},
    {"_reasonWanted", &Translate::_reasonWanted},
    {"_lootedCommonChest", &Translate::_lootedCommonChest},
    {"_lootedRareChest", &Translate::_lootedRareChest},
    {"_lootedEpicChest", &Translate::_lootedEpicChest},
    {"_viewAd", &Translate::_viewAd},
    {"_remainingResetTime", &Translate::_remainingResetTime},
    {"_plusShop", &Translate::_plusShop},
    {"_bestShop", &Translate::_bestShop},
    {"_bonusShop", &Translate::_bonusShop},
    {"_extraShop", &Translate::_extraShop},
    {"_shopMenu_orb", &Translate::_shopMenu_orb},
    {"_shopMenu_packs", &Translate::_shopMenu_packs},
    {"_shopMenu_free", &Translate::_shopMenu_free},
    {"_bonusHealth", &Translate::_bonusHealth},
    {"_bonusMelee", &Translate::_bonusMelee},
    {"_bonusPistol", &Translate::_bonusPistol},
    {"_bonusSMG", &Translate::_bonusSMG},
    {"_bonusAssault", &Translate::_bonusAssault},
    {"_bonusMinigun", &Translate::_bonusMinigun},
    {"_bonusShotgun", &Translate::_bonusShotgun},
    {"_bonusSniper", &Translate::_bonusSniper},
    {"_bonusRocket", &Translate::_bonusRocket},
    {"_bonusUnlock", &Translate::_bonusUnlock},
    {"_bonusCurrent", &Translate::_bonusCurrent},
    {"_bonusMaxed", &Translate::_bonusMaxed},
    {"_healthDead", &Translate::_healthDead},
    {"_ratingPanelTitle", &Translate::_ratingPanelTitle},
    {"_ratingPanelDescription", &Translate::_ratingPanelDescription},
    {"_ratingPanelRateNow", &Translate::_ratingPanelRateNow},
    {"_ratingPanelRateLater", &Translate::_ratingPanelRateLater},
    {"_garage_Title", &Translate::_garage_Title},
    {"_garage_Select", &Translate::_garage_Select},
    {"_garage_carColor", &Translate::_garage_carColor},
    {"_garage_selectColor", &Translate::_garage_selectColor},
    {"_garage_randomColor", &Translate::_garage_randomColor},
};

}  // namespace

std::span<const Translate::Key> Translate::Keys() noexcept {
  return kKeys;
}

const TextEntry* Translate::Find(std::string_view name) noexcept {
  const auto* it = std::find_if(std::begin(kKeys), std::end(kKeys),
                                [name](const Key& k) { return k.name == name; });
  return it == std::end(kKeys) ? nullptr : it->texts;
}

}  // namespace gw
